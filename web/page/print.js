// Print and export: what prints is what the screen shows now (at the key
// wait as after the end), or for a class each roster on a page of its own;
// a class is saved as one text, each roster's findings, status and rows,
// or as a table a spreadsheet opens: a row a student, with the marks, the
// average and the rank the report gave, and a row a roster that stopped.
'use strict';

(function (page) {
  if (page.failed) return;
  const copy = page.element('class-print');
  const saveButton = page.element('save-class');

  // Each line of a result, as the page shows them: the findings of what
  // was run, the conversion's, the program's words on the side and, under
  // a heading of their own, the findings before the conversion.
  function resultLines(result) {
    const lines = result.findings.concat(result.conversion, result.messages);
    if (result.sourceFindings.length === 0) return lines;
    return lines.concat([{ text: 'Before the conversion:', kind: '' }], result.sourceFindings);
  }

  function section(result, words) {
    const part = document.createElement('section');
    part.className = 'print-roster';
    const heading = document.createElement('h2');
    heading.textContent = result.name;
    const summary = document.createElement('p');
    summary.textContent = words;
    const list = document.createElement('ul');
    resultLines(result).forEach(function (line) { page.check.addLine(list, line.text, line.kind); });
    const rows = document.createElement('pre');
    rows.lang = 'ru';
    rows.textContent = result.rows.join('\n');
    part.append(heading, summary, list, rows);
    return part;
  }

  function endedWords(result) {
    return 'Check: ' + page.class.checkWords(result) + '.' +
           (result.converted ? ' Converted to code page 866.' : '') +
           ' Status: ' + page.class.statusWords(result.status) + '.';
  }

  // The run on the screen as it stands, ended or not.
  function now() {
    const ended = document.body.dataset.exitStatus;
    const result = {
      name: page.element('roster-name').textContent.replace(/^Roster: /, ''),
      findings: page.check.lines(page.check.list),
      sourceFindings: page.check.sourceLines(),
      conversion: page.conversion.lines(),
      messages: page.check.lines(page.element('messages')),
      status: Number(ended),
      converted: document.body.dataset.converted === 'yes',
      rows: page.screen.rows(),
    };
    if (ended !== undefined) return section(result, endedWords(result));
    return section(result, document.body.dataset.state === 'waiting'
      ? 'Printed while the program waits for its key, the report on its screen.'
      : 'Printed while the run goes on.');
  }

  function fill() {
    if (page.class.onScreen()) {
      copy.replaceChildren(...page.class.entries()
        .filter(function (entry) { return entry.result !== null; })
        .map(function (entry) { return section(entry.result, endedWords(entry.result)); }));
    } else {
      copy.replaceChildren(now());
    }
  }

  // Kept in step with the screen, and filled again as printing starts.
  page.screen.watch(function () { if (!page.class.onScreen()) fill(); });
  window.addEventListener('beforeprint', fill);

  function classAsText() {
    return page.class.entries().map(function (entry) {
      const result = entry.result;
      if (result === null) return '== ' + entry.name + '\n(not run)\n';
      return ['== ' + entry.name, endedWords(result),
              ...resultLines(result).map(function (line) { return line.text; }),
              '', ...result.rows, ''].join('\n');
    }).join('\n');
  }

  // A value as RFC 4180 quotes it where it must, with ";" between values,
  // which Russian and English spreadsheets both part at.
  function cell(value) {
    const text = String(value);
    return /[;"\r\n]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
  }

  // The report's own data of each run (web_page.h), not its screen's text.
  function classAsTable() {
    const heads = page.word('heads');
    const marks = [1, 2, 3, 4, 5].map(function (n) { return page.word('mark', { n: n }); });
    const rows = [heads.slice(0, 2).concat(page.word('full_name'), marks, heads.slice(2))];
    page.class.entries().forEach(function (entry) {
      const report = entry.result === null ? null : entry.result.report;
      if (report === null) return;
      if (report.stop !== null) {
        rows.push([entry.name, '', '', '', '', '', '', '', '', '', report.stop.status,
                   report.stop.why]);
        return;
      }
      report.rows.forEach(function (row) {
        rows.push([entry.name, row.record, row.name.trimEnd()].concat(row.marks,
                  [row.average, row.rank, '', '']));
      });
    });
    // A byte order mark, for a spreadsheet to open it as UTF-8 unasked.
    return '\ufeff' + rows.map(function (row) { return row.map(cell).join(';'); })
      .join('\r\n') + '\r\n';
  }

  let saved = null;
  function download(text, name, type) {
    if (saved !== null) URL.revokeObjectURL(saved);
    saved = URL.createObjectURL(new Blob([text], { type: type }));
    const link = document.createElement('a');
    link.href = saved;
    link.download = name;
    link.click();
  }
  saveButton.addEventListener('click', function () {
    download(classAsText(), 'class.txt', 'text/plain');
  });
  const tableButton = document.createElement('button');
  tableButton.type = 'button';
  tableButton.id = 'save-class-table';
  tableButton.textContent = page.word('saveTable');
  tableButton.addEventListener('click', function () {
    download(classAsTable(), 'class.csv', 'text/csv');
  });
  saveButton.after(' ', tableButton);

  page.print = { classChanged: fill };
})(self.studentReportPage);
