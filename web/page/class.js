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

  function count(n, what) { return n + ' ' + what + (n === 1 ? '' : 's'); }

  function checkWords(result) {
    const errors = result.findings.filter(function (f) { return f.kind === 'error'; }).length;
    const warnings = result.findings.filter(function (f) { return f.kind === 'warning'; }).length;
    if (errors + warnings === 0) return 'clean';
    const parts = [];
    if (errors > 0) parts.push(count(errors, 'error'));
    if (warnings > 0) parts.push(count(warnings, 'warning'));
    return parts.join(', ');
  }

  function statusWords(status) {
    return status === 0 ? '0' : 'Runtime error ' + String(status).padStart(3, '0');
  }

  // Who heads the ranking table, when the report is complete: the row after
  // the ranking table's heading.
  const RANKING_HEADING = '╠' + '═'.repeat(22) + '╬' + '═'.repeat(10) + '╣';
  function firstRanked(result) {
    if (result.status !== 0) return '';
    const heading = result.rows.indexOf(RANKING_HEADING);
    const row = heading >= 0 ? result.rows[heading + 1] : undefined;
    if (row === undefined || !row.startsWith('║')) return '';
    return row.slice(1, row.indexOf('║', 1)).trim();
  }

  function entryText(entry) {
    const result = entry.result;
    if (result === null) return entry.name + ': waiting for its run';
    const first = firstRanked(result);
    return entry.name + ': ' + checkWords(result) +
           (result.converted ? ' (after its conversion)' : '') + '; status ' +
           statusWords(result.status) + (first ? '; first: ' + first : '');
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
    const stopped = entries.filter(function (entry) { return entry.result.status !== 0; }).length;
    return count(entries.length, 'roster') + ': ' + (entries.length - stopped) + ' run, ' +
           stopped + ' stop.';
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
    page.say('Running the class: ' + count(entries.length, 'roster') + ', one after another.');
    const mine = entries;
    for (let i = 0; i < mine.length; ++i) {
      const entry = mine[i];
      summary.textContent = 'Running roster ' + (i + 1) + ' of ' + mine.length + ': ' +
                            entry.name + '.';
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
    summary.textContent = endWords() + ' Choose one to see its screen.';
    page.say(endWords());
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
        summary.textContent = endWords() + ' The screen shows a roster outside the class; ' +
                              'choose one of the class to see its screen.';
      }
    },
  };
})(self.studentReportPage);
