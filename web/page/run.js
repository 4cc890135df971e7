// One run: the page the program's instances see (web_page.js calls these),
// with its own files and keys, and the steps of a run on a roster: its
// check, the conversion of a roster in another character set, the check of
// what that made, then the report. What the page decides, it decides by the
// facts the program notes (web_page.h), never by the words of its lines.
'use strict';

(function (page) {
  if (page.failed) return;
  const body = document.body;
  const messages = page.element('messages');
  const rosterName = page.element('roster-name');
  const screen = page.screen;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder('utf-8');

  // Once another run has started a run is cut off: whatever it still does
  // reaches nothing.
  function Run(roster, answersKey) {
    // The roster goes under the name the program reads it by, as the
    // program tells it at its start.
    this.roster = roster;
    this.files = new Map();
    // The facts of the latest command: its end, its run-time error, who
    // heads the ranking, what a conversion made; a finding's, until its
    // line comes.
    this.facts = {};
    this.finding = null;
    // For a class: the report is complete at the wait, which the page
    // answers once the terminal holds it.
    this.answersKey = answersKey;
    this.reading = null;
    this.keys = [];
    this.keyWaiter = null;
    this.live = true;
    // Where standard output's lines and standard error's go: the check's
    // and the run's panes, or the conversion's while it runs.
    this.lines = page.check.list;
    this.messages = messages;
  }
  Run.prototype.show = function (bytes) {
    if (this.live) screen.write(bytes);
  };
  Run.prototype.waitKey = function () {
    if (this.answersKey) return screen.parsed().then(function () { return encoder.encode('\r'); });
    if (this.keys.length > 0) return Promise.resolve(this.keys.shift());
    const run = this;
    return new Promise(function (resolve) {
      run.keyWaiter = resolve;
      screen.drawn().then(function () {
        if (run.live && run.keyWaiter === resolve) {
          page.setState('waiting', page.say('waiting'));
        }
      });
    });
  };
  Run.prototype.takeKey = function (bytes) {
    const waiter = this.keyWaiter;
    if (waiter === null) {
      this.keys.push(bytes);
      return;
    }
    this.keyWaiter = null;
    page.setState('running', page.say('running'));
    waiter(bytes);
  };
  Run.prototype.discardKeys = function () { this.keys.length = 0; };
  Run.prototype.openFile = function (name) {
    const bytes = this.files.get(name);
    this.reading = bytes === undefined ? null : { bytes: bytes, at: 0 };
    return this.reading !== null;
  };
  Run.prototype.readFile = function (size) {
    const reading = this.reading;
    if (reading === null) return new Uint8Array(0);
    const piece = reading.bytes.subarray(reading.at, reading.at + size);
    reading.at += piece.length;
    return piece;
  };
  Run.prototype.replaceFile = function (name, bytes) { this.files.set(name, bytes); };
  Run.prototype.findingLine = function (bytes) {
    const finding = this.finding;
    this.finding = null;
    if (this.live) page.check.addLine(this.lines, decoder.decode(bytes), finding);
  };
  Run.prototype.readsLanguage = function (code) { return code === page.words.code; };
  Run.prototype.note = function (fact) {
    if (fact.rosterFile !== undefined) {
      if (!this.files.has(fact.rosterFile)) this.files.set(fact.rosterFile, this.roster);
      page.learnRosterFile(fact.rosterFile);
    } else if (fact.finding !== undefined) {
      this.finding = fact.finding;
    } else {
      Object.assign(this.facts, fact);
    }
  };
  Run.prototype.messageLine = function (bytes) {
    if (this.live) page.check.addLine(this.messages, decoder.decode(bytes));
  };

  // A fresh instance of the program for `run`, from the module compiled
  // once; rejects when the instance cannot be made or started.
  function instantiate(run) {
    return page.program.then(function (module) {
      return new Promise(function (resolve, reject) {
        StudentReport({
          page: run,
          onAbort: reject,
          instantiateWasm: function (imports, receive) {
            WebAssembly.instantiate(module, imports).then(receive, reject);
            return {};
          },
        }).then(resolve, reject);
      });
    });
  }

  // main(argc, argv) of `instance` with the program's name and `words`,
  // argv on the instance's stack; resolves to main's return value, also
  // after the key wait's sleep.
  function callMain(instance, words) {
    const strings = ['student-report'].concat(words).map(function (word) {
      return encoder.encode(word + '\0');
    });
    const argv = instance.stackAlloc(4 * (strings.length + 1));
    strings.forEach(function (bytes, i) {
      const at = instance.stackAlloc(bytes.length);
      instance.HEAPU8.set(bytes, at);
      instance.HEAPU32[(argv >> 2) + i] = at;
    });
    instance.HEAPU32[(argv >> 2) + strings.length] = 0;
    return instance.ccall('main', 'number', ['number', 'number'], [strings.length, argv],
                          { async: true });
  }

  // Resolves to the facts the command ended with.
  Run.prototype.program = async function (words) {
    this.facts = {};
    await callMain(await instantiate(this), words);
    return this.facts;
  };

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
      leader: facts.end.ending === 'complete' ? facts.leader : '',
      converted: body.dataset.converted === 'yes',
      rows: screen.rows(),
    };
  }

  page.run = {
    // The roster on the screen, and the run-time error its run ended with.
    name: function () { return currentName; },
    runError: function () { return current === null ? null : current.facts.runError || null; },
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
