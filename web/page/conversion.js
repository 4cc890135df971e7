// The conversion: a roster the check finds in another character set is
// converted by the program's own --convert, and the result offered as the
// input.txt the program needs.
'use strict';

(function (page) {
  if (page.failed) return;
  const body = document.body;
  const pane = page.element('conversion');
  const summary = page.element('conversion-summary');
  const list = page.element('conversion-lines');
  const saveLink = page.element('save');

  // What the page names the converted roster, to the program and so in its
  // words: the name the save link offers it under.
  const TARGET = 'input.txt (code page 866)';

  // The check names the roster's character set first, at 1:1, when it is
  // one that --convert reads.
  const OTHER_SET =
    /^[^:]*:1:1: error: the file (is in [^:]*, not code page 866:|is in UTF-8 and begins|begins with UTF-8's byte order mark)/;

  let saved = null;  // the Blob URL of the converted roster, while it is offered

  function clear() {
    pane.hidden = true;
    list.replaceChildren();
    saveLink.hidden = true;
    saveLink.removeAttribute('href');
    if (saved !== null) URL.revokeObjectURL(saved);
    saved = null;
    delete body.dataset.converted;
  }

  // Converts the roster of `run` with the program's --convert; true when the
  // conversion wrote a roster, which the run then reads as input.txt.
  async function convert(run, name) {
    pane.hidden = false;
    summary.textContent = 'Converting ' + name + '.';
    run.lines = list;
    run.messages = list;
    const status = await run.program(['--convert', 'input.txt', TARGET]);
    run.lines = page.check.list;
    run.messages = page.element('messages');
    if (!run.live) return false;
    const made = run.files.get(TARGET);
    if (status === 2 || made === undefined) {
      summary.textContent =
        name + ' could not be converted: the lines below say where. The screen shows ' +
        'the report on it as the program reads it, unconverted.';
      return false;
    }
    summary.textContent =
      'The screen shows the report on ' + name + ' converted to code page 866, as the ' +
      'program needs it. The check above is the check of the converted roster.';
    saved = URL.createObjectURL(new Blob([made], { type: 'text/plain' }));
    saveLink.href = saved;
    saveLink.hidden = false;
    run.files.set('input.txt', made);
    body.dataset.converted = 'yes';
    return true;
  }

  page.conversion = {
    clear: clear,
    convert: convert,
    wanted: function (firstFinding) { return OTHER_SET.test(firstFinding); },
    lines: function () { return page.check.lines(list); },
  };
})(self.studentReportPage);
