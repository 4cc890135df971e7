// The check's pane: the findings of `--check` on the roster the report
// reads, each line as the program wrote it (in the page's language), with
// its facts beside it; and, after a conversion, the findings on the roster
// as it was chosen under a heading of their own.
'use strict';

(function (page) {
  if (page.failed) return;
  const findings = page.element('findings');
  const summary = page.element('check-summary');
  const source = page.element('source-check');
  const sourceSummary = page.element('source-summary');
  const sourceFindings = page.element('source-findings');

  // A line of the program's, and the facts of its finding where it is one:
  // its place, severity and kind, and the character set it tells of.
  function addLine(list, text, finding) {
    const item = document.createElement('li');
    item.textContent = text;
    if (finding) {
      item.className = finding.severity;
      item.dataset.place = finding.file + ':' + finding.line + ':' + finding.column;
      item.dataset.kind = String(finding.kind);
      if (finding.charset) item.dataset.charset = finding.charset;
    }
    list.appendChild(item);
  }

  // The lines of a list, as a run's result keeps them.
  function lines(list) {
    return Array.from(list.children, function (item) {
      return { text: item.textContent, severity: item.className };
    });
  }

  // The program reads the roster under its own name, whatever the file's.
  function describe(end, name) {
    const read = name === page.rosterFile ? '' : page.say('readAs');
    const facts = { name: name, read: read };
    if (end.ending === 'complete') return page.say('noFindings', facts);
    if (end.ending === 'findings') return page.say('findings', facts);
    return page.say('notChecked', facts);
  }

  page.check = {
    addLine: addLine,
    lines: lines,
    list: findings,
    clear: function (name) {
      findings.replaceChildren();
      sourceFindings.replaceChildren();
      source.hidden = true;
      summary.textContent = page.say('checking', { name: name });
    },
    // The check again, of what the conversion made: the source's stay.
    again: function (name) {
      findings.replaceChildren();
      summary.textContent = page.say('checking', { name: name });
    },
    // The character set the check found the roster in, where --convert
    // reads it: the first finding tells it, of the whole file.
    charset: function () {
      const first = findings.firstElementChild;
      return first === null ? '' : first.dataset.charset || '';
    },
    told: function (end, name) { summary.textContent = describe(end, name); },
    // The findings so far are those of the roster as chosen: they move
    // under their own heading, and the check of what it became follows.
    movedToSource: function (end, name) {
      sourceFindings.replaceChildren(...findings.children);
      sourceSummary.textContent = describe(end, name);
      source.hidden = false;
    },
    // The conversion made nothing: the report reads the roster as chosen,
    // and its findings are the check's again.
    restoreSource: function (end, name) {
      findings.replaceChildren(...sourceFindings.children);
      source.hidden = true;
      summary.textContent = describe(end, name);
    },
    sourceLines: function () { return source.hidden ? [] : lines(sourceFindings); },
  };
})(self.studentReportPage);
