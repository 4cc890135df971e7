// The class: several rosters at once, run one after another, each to its
// end with the key wait answered by the page, and listed with their
// findings, statuses and who ranks first; choosing one shows its own run,
// its screen brought into view with the focus on it. A finished class
// stays listed until another class replaces it.
'use strict';

(function (page) {
  if (page.failed) return;
  const body = document.body;
  const pane = page.element('class');
  const summary = page.element('class-summary');
  const list = page.element('class-list');

  let entries = [];
  let running = false;
  let chosen = null;  // chosen while the class was still being run
  let outside = false;  // the screen shows a roster run outside the class

  function checkWords(result) {
    const errors = result.findings.filter(function (f) { return f.severity === 'error'; }).length;
    const warnings = result.findings.filter(function (f) { return f.severity === 'warning'; })
      .length;
    if (errors + warnings === 0) return page.say('clean');
    const parts = [];
    if (errors > 0) parts.push(page.say('errors', { count: errors }));
    if (warnings > 0) parts.push(page.say('warnings', { count: warnings }));
    return parts.join(', ');
  }

  // The status, or the run-time error line that ended the run as the
  // program wrote it; in a list, or as a sentence.
  function statusWords(result, sentence) {
    if (result.runError) return page.say(sentence ? 'endedLine' : 'statusLine', result.runError);
    return page.say(sentence ? 'endedCode' : 'statusCode', { status: result.status });
  }

  function entryText(entry) {
    const result = entry.result;
    if (result === null) return page.say('waitingForRun', { name: entry.name });
    // Who heads the ranking, as the screen shows the name.
    const first = result.ending === 'complete' &&
      result.report.rows.find(function (row) { return row.rank === 1; });
    const leader = first ? first.name.trimEnd() : '';
    return page.say('entry', {
      name: entry.name,
      check: checkWords(result),
      converted: result.converted ? page.say('afterConversion') : '',
      status: statusWords(result),
      first: leader ? page.say('first', { name: leader }) : '',
    });
  }

  function select(entry) {
    entries.forEach(function (other) {
      other.item.setAttribute('aria-selected', other === entry ? 'true' : 'false');
      other.item.tabIndex = other === entry || (entry === null && other === entries[0]) ? 0 : -1;
    });
  }

  function showEntry(entry) {
    select(entry);
    if (running) {
      chosen = entry;
      return;
    }
    outside = false;
    page.run.start(entry.bytes, entry.name);
    page.screen.bringIntoView();
  }

  // How the class ended: how many reports are complete, how many stopped.
  function endWords() {
    const stopped = entries.filter(function (entry) {
      return entry.result.ending !== 'complete';
    }).length;
    return page.say('classEnded', { count: entries.length, run: entries.length - stopped,
                                    stopped: stopped });
  }

  // Runs the rosters one after another, each to its end, and lists them.
  async function run(rosters) {
    entries = rosters.map(function (roster) {
      const item = document.createElement('li');
      item.setAttribute('role', 'option');
      item.dataset.roster = roster.name;
      const entry = { name: roster.name, bytes: roster.bytes, result: null, item: item };
      item.textContent = entryText(entry);
      item.addEventListener('click', function () { showEntry(entry); });
      return entry;
    });
    select(null);
    list.replaceChildren(...entries.map(function (entry) { return entry.item; }));
    pane.hidden = false;
    running = true;
    chosen = null;
    outside = false;
    body.dataset.class = 'running';
    page.print.classChanged();
    page.quiet = true;
    page.tell(page.say('classRunning', { count: entries.length }));
    const mine = entries;
    for (let i = 0; i < mine.length; ++i) {
      const entry = mine[i];
      summary.textContent = page.say('classRoster', { at: i + 1, count: mine.length,
                                                      name: entry.name });
      const result = await page.run.start(entry.bytes, entry.name, true);
      if (entries !== mine) return;  // another class came
      if (result === null) {  // another choice came, or the program failed
        running = false;
        page.quiet = false;
        return;
      }
      entry.result = result;
      entry.item.textContent = entryText(entry);
      entry.item.dataset.exitStatus = String(result.status);
      page.print.classChanged();
    }
    running = false;
    page.quiet = false;
    body.dataset.class = 'ended';
    summary.textContent = endWords() + page.say('chooseOne');
    page.tell(endWords());
    if (chosen !== null) showEntry(chosen);
  }

  list.addEventListener('keydown', function (event) {
    const at = entries.findIndex(function (entry) { return entry.item === document.activeElement; });
    if (at < 0) return;
    let to = at;
    if (event.key === 'ArrowDown') to = Math.min(entries.length - 1, at + 1);
    else if (event.key === 'ArrowUp') to = Math.max(0, at - 1);
    else if (event.key === 'Home') to = 0;
    else if (event.key === 'End') to = entries.length - 1;
    else if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      showEntry(entries[at]);
      return;
    } else {
      return;
    }
    event.preventDefault();
    entries.forEach(function (entry, i) { entry.item.tabIndex = i === to ? 0 : -1; });
    entries[to].item.focus();
  });

  page.class = {
    run: run,
    checkWords: checkWords,
    statusWords: statusWords,
    // The entries run so far, each with its name and what its run gave.
    entries: function () { return entries; },
    // Whether the screen shows the class: while it runs, after, or one of
    // its entries chosen.
    onScreen: function () { return entries.length > 0 && !outside; },
    // A roster run on its own: a class being run gives way to it; a
    // finished one stays listed, none of its entries chosen.
    setAside: function () {
      if (running) {
        entries = [];
        running = false;
        page.quiet = false;
        pane.hidden = true;
        list.replaceChildren();
        delete body.dataset.class;
      }
      outside = true;
      select(null);
      if (entries.length > 0) {
        summary.textContent = endWords() + page.say('outside');
      }
    },
  };
})(self.studentReportPage);
