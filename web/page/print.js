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
    return lines.concat([{ text: page.say('beforeConversion'), severity: '' }],
                        result.sourceFindings);
  }

  function section(result, words) {
    const part = document.createElement('section');
    part.className = 'print-roster';
    const heading = document.createElement('h2');
    heading.textContent = result.name;
    const summary = document.createElement('p');
    summary.textContent = words;
    const list = document.createElement('ul');
    resultLines(result).forEach(function (line) {
      page.check.addLine(list, line.text);
      list.lastChild.className = line.severity;
    });
    const rows = document.createElement('pre');
    rows.lang = 'ru';
    rows.textContent = result.rows.join('\n');
    part.append(heading, summary, list, rows);
    return part;
  }

  function endedWords(result) {
    return page.say('ended', {
      check: page.class.checkWords(result),
      converted: result.converted ? page.say('convertedToCp866') : '',
      status: page.class.statusWords(result, true),
    });
  }

  // The run on the screen as it stands, ended or not.
  function now() {
    const ended = document.body.dataset.exitStatus;
    const result = {
      name: page.run.name(),
      findings: page.check.lines(page.check.list),
      sourceFindings: page.check.sourceLines(),
      conversion: page.conversion.lines(),
      messages: page.check.lines(page.element('messages')),
      status: Number(ended),
      runError: page.run.runError(),
      converted: document.body.dataset.converted === 'yes',
      rows: page.screen.rows(),
    };
    if (ended !== undefined) return section(result, endedWords(result));
    return section(result, page.say(document.body.dataset.state === 'waiting'
      ? 'printedWaiting' : 'printedRunning'));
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
      if (result === null) return '== ' + entry.name + '\n' + page.say('notRun') + '\n';
      return ['== ' + entry.name, endedWords(result),
              ...resultLines(result).map(function (line) { return line.text; }),
              '', ...result.rows, ''].join('\n');
    }).join('\n');
  }

  // A value as RFC 4180 quotes it where it must, with ";" between values:
  // a Russian spreadsheet parts a file opened at it, and one that asks for
  // the separator finds it.
  function cell(value) {
    let text = String(value);
    // A name from a file is no formula of the spreadsheet's: a leading
    // apostrophe keeps it text, as a spreadsheet writes such a value itself.
    if (typeof value === 'string' && '=+-@\t\r'.includes(text.charAt(0)) && text !== '') {
      text = "'" + text;
    }
    const quoted = ['"', ';', '\r', '\n'].some(function (c) { return text.includes(c); });
    return quoted ? '"' + text.split('"').join('""') + '"' : text;
  }

  // The report's own data of each run (web_page.h), not its screen's text.
  function classAsTable() {
    const heads = ['tableFile', 'tableRecord', 'field_full_name', 'field_mark', 'field_mark',
      'field_mark', 'field_mark', 'field_mark', 'tableAverage', 'tableRank', 'tableStatus',
      'tableWhy'];
    let mark = 0;
    const rows = [heads.map(function (key) {
      return page.say(key, { n: key === 'field_mark' ? ++mark : 0 });
    })];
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

  // What the page saves (the class here, the form's roster) goes down as
  // a file of its own name; the last one's address is kept until the next,
  // long enough for the browser to fetch it.
  let saved = null;
  function download(contents, name, type) {
    if (saved !== null) URL.revokeObjectURL(saved);
    saved = URL.createObjectURL(new Blob([contents], { type: type }));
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
  tableButton.dataset.words = 'saveTable';
  tableButton.addEventListener('click', function () {
    download(classAsTable(), 'class.csv', 'text/csv');
  });
  saveButton.after(' ', tableButton);

  page.print = { classChanged: fill, download: download };
})(self.studentReportPage);
