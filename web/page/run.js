// The steps of a run on a roster: its check, the conversion of a roster in
// another character set, the check of what that made, then the report.
'use strict';

(function (page) {
  if (page.failed) return;
  const body = document.body;
  const messages = page.element('messages');
  const rosterName = page.element('roster-name');
  const screen = page.screen;
  const encoder = new TextEncoder();
  const Run = page.Run;

  const END_WORDS = { complete: 'endComplete', 'broken-off': 'endBrokenOff' };
  function describeEnd(end) {
    return page.say(END_WORDS[end.ending] || 'endStopped', { status: end.status });
  }

  // The name the program reads its roster by: the page's words that name
  // it are worded again once it is known.
  page.rosterFile = '';
  page.learnRosterFile = function (name) {
    if (name === page.rosterFile) return;
    page.rosterFile = name;
    page.words.known.input = name;
    page.words.apply();
  };

  let current = null;
  let currentName = '';
  screen.takeKeysWhile(function () { return current !== null && current.live; });
  screen.onKey(function (data) {
    if (current !== null && current.live) current.takeKey(encoder.encode(data));
  });

  // The check, and for a roster in another character set its conversion
  // and the check of what that made: the check shown is of what is run.
  async function check(run, name) {
    const checked = (await run.program(['--check'])).end;
    if (!run.live) return;
    page.check.told(checked, name);
    if (!page.check.charset()) return;
    page.check.movedToSource(checked, page.say('asChosen', { name: name }));
    if (!(await page.conversion.convert(run, name)) || !run.live) {
      if (run.live) page.check.restoreSource(checked, name);
      return;
    }
    const converted = page.say('theConverted', { name: name });
    page.check.again(converted);
    const again = (await run.program(['--check'])).end;
    if (run.live) page.check.told(again, converted);
  }

  // A fresh run on `roster`, named `name`, on a cleared screen, whatever the
  // page was doing. For a class the page answers the key wait itself.
  // Resolves to what the run gave, or to null when another run cut it off.
  async function start(roster, name, answersKey) {
    if (current !== null) current.live = false;
    const run = new Run(roster, answersKey === true);
    current = run;
    currentName = name;
    screen.reset();
    page.check.clear(name);
    messages.replaceChildren();
    page.conversion.clear();
    rosterName.textContent = page.say('rosterNamed', { name: name });
    delete body.dataset.exitStatus;
    delete body.dataset.ending;
    body.dataset.runs = String(Number(body.dataset.runs) + 1);
    page.setState('running', page.say('running'));
    // A class's runs leave the focus where the teacher has it.
    if (!run.answersKey) screen.focus();

    await check(run, name);
    if (!run.live) return null;
    const facts = await run.program([]);
    if (!run.live) return null;
    // A class's rows are read as soon as the terminal holds them; a single
    // run ends once they are on the screen.
    await (run.answersKey ? screen.parsed() : screen.drawn());
    if (!run.live) return null;
    run.live = false;
    body.dataset.exitStatus = String(facts.end.status);
    body.dataset.ending = facts.end.ending;
    page.setState('ended', describeEnd(facts.end));
    return {
      name: name,
      findings: page.check.lines(page.check.list),
      sourceFindings: page.check.sourceLines(),
      conversion: page.conversion.lines(),
      messages: page.check.lines(messages),
      status: facts.end.status,
      ending: facts.end.ending,
      runError: facts.runError || null,
      converted: body.dataset.converted === 'yes',
      rows: screen.rows(),
      report: run.report,
    };
  }

  // `roster` in code page 866, by the program's --convert where it is in
  // another set it reads; as it is otherwise.
  async function converted(roster) {
    const run = new Run(roster);
    run.live = false;
    run.files.set('source', roster);
    await run.program(['--convert', 'source', 'converted']);
    return run.files.get('converted') || roster;
  }

  page.run = {
    // The roster on the screen, and the run-time error its run ended with.
    name: function () { return currentName; },
    runError: function () { return current === null ? null : current.facts.runError || null; },
    instance: page.instantiate,
    converted: converted,
    // A run whose failure is told, not left as "Running.": resolves to
    // null then.
    start: function (roster, name, answersKey) {
      return start(roster, name, answersKey).catch(function (error) {
        page.cannotStart(error);
        return null;
      });
    },
  };
})(self.studentReportPage);
