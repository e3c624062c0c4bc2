// Tarvelin im Browser: the page's handlers, over the conversion core in a worker.
//
// The controls that have a counterpart in the main window carry its name (Button1, RichEdit2,
// ComboBox1, CheckBox1, Button5, ListView1, Button3, Button4) and so do their handlers. Each
// handler reads the controls, sends one request to the worker (web/core-client.js) and writes
// the controls from the reply; the conversion itself happens only in the core. Actions run one
// after the other. After the first computation the result stays current: a change of the rate,
// the mode, the gap, the tracks, the catalogue or the cue lines computes again (debounced), and
// saving first waits for that, so what is saved is what is shown. A failed computation shows its
// message beside the rate and keeps only the rows it completed; saving is then off, as it is
// for cue lines typed by hand that give no row (a loaded list without music is saved).
//
// For a script driving the page, body's data-actions counts the handled actions and data-pending
// says how many are queued or waiting for their debounce (0 when the page is settled).
'use strict';

(() => {
  const control = (id) => document.getElementById(id);
  const Form1 = control('Form1');
  const Button1 = control('Button1');
  const OpenDialog1 = control('OpenDialog1');
  const RichEdit2 = control('RichEdit2');
  const Label10 = control('Label10');
  const ComboBox1 = control('ComboBox1');
  const CheckBox1 = control('CheckBox1');
  const Button5 = control('Button5');
  const ListView1 = control('ListView1');
  const Button3 = control('Button3');
  const Button4 = control('Button4');
  const Tracks = control('Tracks');
  const Gap = control('Gap');
  const CatalogueFile = control('CatalogueFile');
  const texts = TarvelinTexts;

  TarvelinCueLineArea(RichEdit2, control('RichEdit2Box'));
  const core = TarvelinCoreClient();
  const list = TarvelinCueListView(ListView1, control('ListView1Box'), control('ActiveRow'),
                                   () => {});
  const report = TarvelinReportView(control('ReportPanel'));
  const rates = TarvelinRateBox(ComboBox1, control('RateOpen'), control('RateList'));

  const RECOMPUTE_DELAY = 350;  // ms after the last change
  const CATALOGUE_EXTENSIONS = /\.(xlsx|csv)$/i;

  let edlName = '';       // base name of the last loaded list, for the suggested file names
  let listLoaded = false; // a list was opened (it may have no cue line)
  let live = false;       // a computation has run: changes compute again
  let cueEdited = false;  // the cue lines were changed by hand since they were filled
  let savable = false;    // the shown result is a completed computation
  let dirty = false;      // something changed since the shown computation
  let recomputeTimer = 0;

  // ---- One action at a time ------------------------------------------------------------------

  let actions = Promise.resolve();
  let finishedActions = 0;
  let pendingActions = 0;
  let busyTimer = 0;

  function countPending(step) {
    pendingActions += step;
    document.body.dataset.pending = String(pendingActions + (recomputeTimer ? 1 : 0));
  }

  // Queues an action; a failure that escapes it reaches the error dialog. A long one shows the
  // busy note, a short one does not flicker it.
  function enqueue(action) {
    countPending(1);
    actions = actions.then(async () => {
      busyTimer = setTimeout(() => {
        control('Busy').hidden = false;
        document.body.classList.add('working');
      }, 300);
      Form1.setAttribute('aria-busy', 'true');
      try {
        await action();
      } catch (error) {
        showMessage(String((error && error.message) || error), 'error');
      } finally {
        clearTimeout(busyTimer);
        control('Busy').hidden = true;
        document.body.classList.remove('working');
        Form1.setAttribute('aria-busy', 'false');
        document.body.dataset.actions = String(++finishedActions);
        countPending(-1);
      }
    });
    return actions;
  }

  // ---- The message dialog ----------------------------------------------------------------------

  const MessageBox = control('MessageBox');
  const MessageCancel = control('MessageCancel');
  const messages = [];

  function showNextMessage() {
    if (MessageBox.open || messages.length === 0) return;
    const { text, kind, answer, confirm } = messages.shift();
    control('MessageText').textContent = text;
    MessageBox.dataset.kind = kind;
    MessageCancel.hidden = !answer;
    control('MessageOk').textContent = confirm || 'OK';
    MessageBox.answer = answer;
    MessageBox.returnValue = '';
    MessageBox.showModal();
    control('MessageOk').focus();
  }

  // kind: 'info' for the program's own messages, 'warning', or 'error' for failures.
  function showMessage(text, kind = 'info') {
    messages.push({ text, kind });
    showNextMessage();
  }

  // Asks before something is replaced; resolves to true for the confirming button.
  function ask(text, confirm) {
    return new Promise((answer) => {
      messages.push({ text, kind: 'question', answer, confirm });
      showNextMessage();
    });
  }

  control('MessageOk').addEventListener('click', () => MessageBox.close('ok'));
  MessageCancel.addEventListener('click', () => MessageBox.close('cancel'));
  MessageBox.addEventListener('close', () => {
    if (MessageBox.answer) MessageBox.answer(MessageBox.returnValue === 'ok');
    MessageBox.answer = null;
    showNextMessage();
  });

  // ---- Showing the state ---------------------------------------------------------------------

  const cueLineCount = (count) => `${count.toLocaleString('de-DE')} ${texts.kCueLinesName}`;

  function showResultsArea() {
    control('Empty').hidden = true;
    control('Results').hidden = false;
  }

  function setSavable(on) {
    savable = on;
    Button3.disabled = !on;
    Button4.disabled = !on;
  }

  function setFieldMessage(field, messageId, text) {
    control(messageId).textContent = text;
    if (text) field.setAttribute('aria-invalid', 'true');
    else field.removeAttribute('aria-invalid');
  }

  // "Rechnen TC" is the next step until the first computation, and looks it.
  function RichEdit2Change() {
    Button5.disabled = RichEdit2.textLength === 0 && !live && !listLoaded;
    Button5.classList.toggle('primary', !Button5.disabled && !live);
  }

  // ---- Öffnen EDL ------------------------------------------------------------------------------

  function Button1Click() {
    OpenDialog1.click();
  }

  function baseName(fileName) {
    const dot = fileName.lastIndexOf('.');
    return dot > 0 ? fileName.slice(0, dot) : fileName;
  }

  async function confirmReplacingEdits() {
    if (!cueEdited) return true;
    return ask('Die Cue-Zeilen wurden bearbeitet. Sollen sie durch die der neuen Liste ersetzt ' +
               'werden? Die Bearbeitung geht dabei verloren.', 'Ersetzen');
  }

  // The cue lines of a load or a re-extraction.
  function fillCueLines(reply) {
    RichEdit2.value = reply.cueLines;
    RichEdit2.scrollTop = 0;
    cueEdited = false;
    Label10.textContent = cueLineCount(reply.count);
    RichEdit2Change();
    showResultsArea();
    if (reply.status === 'failed') showMessage(reply.message);
    if (live) {
      computeNow();
    } else {
      report.showHint(`${cueLineCount(reply.count)} geladen. Bildrate prüfen und ` +
                      `„${texts.kComputeCaption}“ drücken.`);
    }
  }

  function openFile(file) {
    if (CATALOGUE_EXTENSIONS.test(file.name)) {
      loadCatalogue(file);
      return;
    }
    enqueue(async () => {
      if (!await confirmReplacingEdits()) return;
      RichEdit2.readOnly = true;
      try {
        const reply = await core.request('open', { file });
        if (reply.status === 'loadFailed') {
          showMessage(reply.message, 'error');
          return;
        }
        edlName = baseName(file.name);
        listLoaded = true;
        fillCueLines(reply);
      } finally {
        RichEdit2.readOnly = false;
      }
    });
  }

  OpenDialog1.addEventListener('change', () => {
    const file = OpenDialog1.files[0];
    if (file) openFile(file);
    OpenDialog1.value = '';  // the same file may be chosen again
  });

  // ---- Rechnen TC ------------------------------------------------------------------------------

  function counts(rows, description) {
    const parts = [cueLineCount(rows)];
    if (!('reason' in description)) {
      parts.push(`${description.uses} Einsätze`, `${description.music} Musik`);
    }
    return parts.join(' · ');
  }

  async function compute() {
    dirty = false;
    const reply = await core.request('compute', {
      rateText: ComboBox1.value,
      minutesAndSeconds: CheckBox1.checked,
    }, RichEdit2.value);
    live = true;
    document.body.dataset.live = 'true';
    Button5.classList.remove('primary');
    showResultsArea();
    await list.show(reply.rows.cells, reply.rows.starts);
    if (reply.status === 'failed') {
      setFieldMessage(ComboBox1, 'RateMessage', reply.message);
      report.showFailure(reply.message);
      control('Counts').textContent = '';
      setSavable(false);
      return;
    }
    setFieldMessage(ComboBox1, 'RateMessage', '');
    Label10.textContent = cueLineCount(reply.count);
    control('Counts').textContent = counts(reply.count, reply.report.description);
    if (reply.report) report.show(reply.report);
    setSavable(reply.count > 0 || listLoaded);
  }

  // A computation now, in the queue; a debounced one waiting is taken with it.
  function computeNow() {
    if (recomputeTimer) {
      clearTimeout(recomputeTimer);
      recomputeTimer = 0;
    }
    return enqueue(compute);
  }

  function Button5Click() {
    return computeNow();
  }

  // A change after the first computation: compute again once the changes pause.
  function changed() {
    dirty = true;
    if (!live) return;
    clearTimeout(recomputeTimer);
    recomputeTimer = setTimeout(() => {
      recomputeTimer = 0;
      computeNow();
    }, RECOMPUTE_DELAY);
    countPending(0);
  }

  // ---- Music tracks, work catalogue, gap -------------------------------------------------------

  function TracksChange() {
    enqueue(async () => {
      if (!await confirmReplacingEdits()) return;
      const reply = await core.request('tracks', { tracks: Tracks.value });
      if (reply.status === 'failed' && reply.tracks === undefined) {
        setFieldMessage(Tracks, 'TracksMessage', reply.message);
        return;
      }
      setFieldMessage(Tracks, 'TracksMessage', '');
      Tracks.value = reply.tracks;
      if (typeof reply.cueLines === 'string') fillCueLines(reply);
    });
  }

  function loadCatalogue(file) {
    enqueue(async () => {
      const reply = await core.request('catalogue', { file });
      const message = control('CatalogueMessage');
      if (reply.status === 'failed') {
        message.textContent = reply.message;
        return;
      }
      message.textContent = '';
      const name = control('CatalogueName');
      name.textContent = file ? `${reply.name} (${reply.count} Zeilen)` : 'keiner';
      control('CatalogueClear').hidden = !file;
      changed();
    });
  }

  function GapChange() {
    enqueue(async () => {
      const reply = await core.request('gap', { gap: Gap.value });
      setFieldMessage(Gap, 'GapMessage', reply.status === 'failed' ? reply.message : '');
      if (reply.status !== 'failed') changed();
    });
  }

  // ---- Speichern als Text, Nach Excel exportieren --------------------------------------------

  function download(bytes, fileName, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // Saves what is shown: a change still waiting is computed first.
  function saveRows(kind, extension, type) {
    if (dirty && live) computeNow();
    return enqueue(async () => {
      if (!savable) return;
      const reply = await core.request('write', { kind });
      if (reply.status === 'failed') {
        showMessage(reply.message, 'error');
        return;
      }
      download(reply.bytes, `${edlName || texts.kDefaultListName}.${extension}`, type);
      if (reply.status === 'warned') showMessage(reply.message, 'warning');
    });
  }

  function Button3Click() {
    return saveRows('text', 'txt', 'text/plain;charset=utf-8');
  }

  function Button4Click() {
    return saveRows('xlsx', 'xlsx',
                    'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet');
  }

  // ---- The tabs of the result ----------------------------------------------------------------

  const tabs = [control('TabReport'), control('TabList')];

  function selectTab(tab, focus) {
    for (const each of tabs) {
      const on = each === tab;
      each.setAttribute('aria-selected', String(on));
      each.tabIndex = on ? 0 : -1;
      control(each.getAttribute('aria-controls')).hidden = !on;
    }
    if (focus) tab.focus();
  }

  tabs.forEach((tab, index) => {
    tab.addEventListener('click', () => selectTab(tab, false));
    tab.addEventListener('keydown', (event) => {
      const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
      if (step === undefined) return;
      event.preventDefault();
      selectTab(tabs[(index + step + tabs.length) % tabs.length], true);
    });
  });

  // ---- Files dropped onto the page or handed over by the system ------------------------------

  const carriesFiles = (event) => event.dataTransfer &&
                                  Array.from(event.dataTransfer.types).includes('Files');

  // The page takes every drop, also before the core is ready, so the browser never opens the
  // file in its place; a file dropped early waits in the queue.
  document.addEventListener('dragover', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) document.body.classList.remove('dropping');
  });
  document.addEventListener('drop', (event) => {
    document.body.classList.remove('dropping');
    if (!carriesFiles(event)) return;
    event.preventDefault();
    const file = event.dataTransfer.files[0];
    if (file) openFile(file);
  });

  // An installed page opens the .edl files the system hands it (file handling).
  if ('launchQueue' in window) {
    window.launchQueue.setConsumer(async (params) => {
      for (const handle of params.files || []) openFile(await handle.getFile());
    });
  }

  // ---- Wiring ----------------------------------------------------------------------------------

  Button1.addEventListener('click', Button1Click);
  control('EmptyOpen').addEventListener('click', Button1Click);
  Button5.addEventListener('click', Button5Click);
  Button3.addEventListener('click', Button3Click);
  Button4.addEventListener('click', Button4Click);
  RichEdit2.addEventListener('input', () => {
    cueEdited = true;
    showResultsArea();
    RichEdit2Change();
    changed();
  });
  for (const event of ['input', 'change']) ComboBox1.addEventListener(event, changed);
  ComboBox1.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !event.defaultPrevented) Button5Click();
  });
  CheckBox1.addEventListener('change', changed);
  Tracks.addEventListener('change', TracksChange);
  Gap.addEventListener('change', GapChange);
  control('CatalogueOpen').addEventListener('click', () => CatalogueFile.click());
  CatalogueFile.addEventListener('change', () => {
    const file = CatalogueFile.files[0];
    if (file) loadCatalogue(file);
    CatalogueFile.value = '';
  });
  control('CatalogueClear').addEventListener('click', () => {
    loadCatalogue(null);
    control('CatalogueOpen').focus();
  });
  document.addEventListener('keydown', (event) => {
    if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'o' && !Button1.disabled) {
      event.preventDefault();
      Button1Click();
    }
  });

  // The controls wait for the core.
  enqueue(async () => {
    try {
      await core.ready();
    } catch (error) {
      control('Starting').textContent = `Der Rechenkern kann nicht starten: ${error.message}`;
      return;
    }
    for (const id of ['Button1', 'EmptyOpen', 'Tracks', 'Gap', 'CatalogueOpen']) {
      control(id).disabled = false;
    }
    control('Starting').hidden = true;
    RichEdit2Change();
  });

  // Served, the page can be installed and keeps its files for working offline; opened from
  // disk it needs neither (and may not read the manifest). The service worker is registered once
  // the core is ready, so it finds the page's files in the browser's cache and the first visit
  // does not download them twice.
  if (location.protocol !== 'file:') {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    if ('serviceWorker' in navigator) {
      core.ready().then(() => navigator.serviceWorker.register('sw.js')).catch(() => {});
    }
  }
})();
