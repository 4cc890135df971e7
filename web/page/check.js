// The check's pane: the findings of `--check` on the roster the report
// reads, each line as the program wrote it, and, after a conversion, the
// findings on the roster as it was chosen under a heading of their own.
'use strict';

(function (page) {
  if (page.failed) return;
  const findings = page.element('findings');
  const summary = page.element('check-summary');
  const source = page.element('source-check');
  const sourceSummary = page.element('source-summary');
  const sourceFindings = page.element('source-findings');

  // A character named by its number is shown beside it too.
  function withCharacters(text) {
    return text.replace(/\bU\+([0-9A-F]{4,6})\b/g, function (whole, hex) {
      const code = parseInt(hex, 16);
      const printable = code > 0x20 && !(code >= 0x7f && code < 0xa0) &&
                        !(code >= 0xd800 && code < 0xe000) && code <= 0x10ffff;
      return printable ? whole + ' (' + String.fromCodePoint(code) + ')' : whole;
    });
  }

  // A line of the program's, the texts it quotes from a roster (those with
  // letters beyond ASCII) marked as Russian, the rest English.
  function addLine(list, text, className) {
    const item = document.createElement('li');
    const parts = withCharacters(text).split(/("[^"]*")/);
    parts.forEach(function (part, i) {
      if (i % 2 === 0 || !/[^\x00-\x7f]/.test(part)) {
        item.append(part);
        return;
      }
      const quoted = document.createElement('span');
      quoted.lang = 'ru';
      quoted.textContent = part;
      item.append(quoted);
    });
    if (className) item.className = className;
    list.appendChild(item);
  }

  // The lines of a list, as a run's result keeps them.
  function lines(list) {
    return Array.from(list.children, function (item) {
      return { text: item.textContent, kind: item.className };
    });
  }

  // The program names the roster input.txt, whatever the file's own name.
  function describe(status, name) {
    const read = name === 'input.txt' ? '' : ' (read as input.txt)';
    if (status === 0) {
      return 'No findings in ' + name + read + ': the program reads it as it should.';
    }
    if (status === 1) return 'Findings in ' + name + read + ', each with its line and column:';
    return 'The check could not read ' + name + '.';
  }

  page.check = {
    addLine: addLine,
    lines: lines,
    list: findings,
    kind: function (text) {
      const kind = /^[^:]*:\d+:\d+: (error|warning):/.exec(text);
      return kind ? kind[1] : '';
    },
    clear: function (name) {
      findings.replaceChildren();
      sourceFindings.replaceChildren();
      source.hidden = true;
      summary.textContent = 'Checking ' + name + '.';
    },
    // The check again, of what the conversion made: the source's stay.
    again: function (name) {
      findings.replaceChildren();
      summary.textContent = 'Checking ' + name + '.';
    },
    first: function () {
      const first = findings.firstElementChild;
      return first === null ? '' : first.textContent;
    },
    told: function (status, name) { summary.textContent = describe(status, name); },
    // The findings so far are those of the roster as chosen: they move
    // under their own heading, and the check of what it became follows.
    movedToSource: function (status, name) {
      sourceFindings.replaceChildren(...findings.children);
      sourceSummary.textContent = describe(status, name);
      source.hidden = false;
    },
    // The conversion made nothing: the report reads the roster as chosen,
    // and its findings are the check's again.
    restoreSource: function (status, name) {
      findings.replaceChildren(...sourceFindings.children);
      source.hidden = true;
      summary.textContent = describe(status, name);
    },
    sourceLines: function () { return source.hidden ? [] : lines(sourceFindings); },
  };
})(self.studentReportPage);
