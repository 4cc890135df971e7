// Picking and dropping: rosters chosen in the file controls (a file,
// several, a folder) or dropped on the page, loose files and folders
// together; one file runs as it is, several make a class. Then the start:
// the sample runs once the program is compiled.
'use strict';

(function (page) {
  if (page.failed) return;
  const body = document.body;
  const rosterInput = page.element('roster');
  const folderInput = page.element('roster-folder');
  const words = page.element('pick-words');

  function tell(text) { words.textContent = text; }

  let choices = 0;  // the latest choice wins, however long a file takes to read
  // The latest choice, made again when the page's language is switched: the
  // program's own lines then come in the new language too.
  let again = function () {};
  // One file runs as it is; several make a class. `refused` names the
  // folders the browser would not read, `empty` those that held nothing.
  async function takeFiles(files, refused, empty) {
    const choice = ++choices;
    const rosters = [];
    for (const file of files) {
      try {
        rosters.push({ name: file.path || file.webkitRelativePath || file.name,
                       bytes: new Uint8Array(await file.arrayBuffer()) });
      } catch (error) {
        if (choice === choices) tell(page.say('notRead', { name: file.name, error: error.message }));
        return;
      }
    }
    if (choice !== choices) return;
    again = function () { takeFiles(files, [], []); };
    const said = [];
    if (refused.length > 0) {
      said.push(page.say('folderRefused', { names: refused.join(', ') }));
    }
    if (empty.length > 0) said.push(page.say('folderEmpty', { names: empty.join(', ') }));
    tell(said.join(' '));
    if (rosters.length === 1 && page.form.open()) {
      page.form.fill(rosters[0].bytes);
    } else if (rosters.length === 1) {
      page.class.setAside();
      page.run.start(rosters[0].bytes, rosters[0].name);
    } else if (rosters.length > 1) {
      page.class.run(rosters);
    }
  }

  // The files of a folder dropped on the page, with their paths in it;
  // `refused` and `empty` are told of folders that give none.
  function filesIn(entry, refused, empty) {
    if (entry.isFile) {
      return new Promise(function (resolve) {
        entry.file(function (file) {
          file.path = entry.fullPath.replace(/^\//, '');
          resolve([file]);
        }, function () {
          refused.push(entry.name);
          resolve([]);
        });
      });
    }
    return new Promise(function (resolve) {
      const reader = entry.createReader();
      const found = [];
      const more = function () {
        reader.readEntries(async function (batch) {
          if (batch.length > 0) {
            found.push(...batch);
            more();
            return;
          }
          if (found.length === 0) empty.push(entry.name);
          found.sort(function (a, b) { return a.fullPath < b.fullPath ? -1 : 1; });
          const lists = [];
          for (const child of found) lists.push(await filesIn(child, refused, empty));
          resolve([].concat(...lists));
        }, function () {
          refused.push(entry.name);
          resolve([]);
        });
      };
      more();
    });
  }

  [rosterInput, folderInput].forEach(function (input) {
    // The same file may be chosen again, for a fresh run; the control
    // keeps the name of what was chosen until then, and again when the
    // dialog is cancelled.
    let before = null;
    input.addEventListener('click', function () {
      const kept = new DataTransfer();
      Array.from(input.files).forEach(function (file) { kept.items.add(file); });
      before = kept.files;
      input.value = '';
    });
    input.addEventListener('cancel', function () {
      if (before !== null) input.files = before;
    });
    input.addEventListener('change', function () {
      const other = input === rosterInput ? folderInput : rosterInput;
      other.value = '';
      const files = Array.from(input.files);
      if (files.length > 0) takeFiles(files, [], []);
      else if (input === folderInput) tell(page.say('chosenEmpty'));
    });
  });

  // A roster dropped anywhere on the page runs as a chosen one does; the
  // browser does not open it in the page's place. While a file is dragged
  // over the page, the page says where it may go.
  let over = 0;
  function dragging(on) { body.classList.toggle('dragging', on); }
  document.addEventListener('dragenter', function () { ++over; dragging(true); });
  document.addEventListener('dragleave', function () {
    if (--over <= 0) { over = 0; dragging(false); }
  });
  document.addEventListener('dragover', function (event) {
    event.preventDefault();
    if (event.dataTransfer) event.dataTransfer.dropEffect = 'copy';
  });
  document.addEventListener('drop', async function (event) {
    event.preventDefault();
    over = 0;
    dragging(false);
    const transfer = event.dataTransfer;
    if (!transfer) return;
    // The items are the drop's only while it is handled: each is taken at
    // once, a folder as its entry, a file as it is.
    const folders = [];
    const loose = [];
    Array.from(transfer.items || []).forEach(function (item) {
      if (item.kind !== 'file') return;
      const entry = item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
      if (entry !== null && entry.isDirectory) {
        folders.push(entry);
        return;
      }
      const file = item.getAsFile();
      if (file !== null) loose.push(file);
    });
    if (folders.length === 0 && loose.length === 0) loose.push(...Array.from(transfer.files));
    const refused = [];
    const empty = [];
    const lists = [loose];
    for (const folder of folders) lists.push(await filesIn(folder, refused, empty));
    const files = [].concat(...lists);
    // The file control names what was dropped, as it names what is chosen.
    const named = new DataTransfer();
    files.forEach(function (file) { named.items.add(file); });
    rosterInput.files = named.files;
    folderInput.value = '';
    takeFiles(files, refused, empty);
  });

  page.element('sample').addEventListener('click', function () {
    ++choices;
    again = function () { page.element('sample').click(); };
    rosterInput.value = '';
    folderInput.value = '';
    tell('');
    page.class.setAside();
    page.run.start(page.sample, page.say('theSample'));
  });

  page.words.onSwitch(function () { again(); });
  page.program.then(function () { page.element('sample').click(); }, function () {});
})(self.studentReportPage);
