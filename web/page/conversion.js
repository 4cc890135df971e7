// The conversion: a roster the check finds in another character set is
// converted by the program's own --convert, and the result offered as the
// file the program reads.
'use strict';

(function (page) {
  if (page.failed) return;
  const body = document.body;
  const pane = page.element('conversion');
  const summary = page.element('conversion-summary');
  const list = page.element('conversion-lines');
  const saveLink = page.element('save');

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

  // Converts the roster of `run` in place with the program's --convert;
  // true when the conversion wrote a roster, which the run then reads.
  async function convert(run, name) {
    pane.hidden = false;
    summary.textContent = page.say('converting', { name: name });
    run.lines = list;
    run.messages = list;
    const facts = await run.program(['--convert', page.rosterFile]);
    run.lines = page.check.list;
    run.messages = page.element('messages');
    if (!run.live) return false;
    const made = facts.converted;
    if (made === undefined) {
      summary.textContent = page.say('notConverted', { name: name });
      return false;
    }
    summary.textContent = page.say('converted', { name: name, from: made.words,
                                                  bytes: made.bytes });
    saved = URL.createObjectURL(new Blob([run.files.get(made.target)], { type: 'text/plain' }));
    saveLink.href = saved;
    saveLink.download = made.target;
    saveLink.hidden = false;
    body.dataset.converted = 'yes';
    return true;
  }

  page.conversion = {
    clear: clear,
    convert: convert,
    lines: function () { return page.check.lines(list); },
  };
})(self.studentReportPage);
