// The cue list ListView1: an ARIA grid of the computed rows (In, Out, Länge, Music Titles).
//
// The rows come as the UTF-16 code units of one text in which each cell ends in U+0000 (cell k
// starts at starts[k]); a cell is decoded when its row is made, so a long list is never decoded
// or split as a whole. A list of up to FULL_LIST_ROWS rows is put into the document whole, in
// slices; a longer one (a capacity-size list gives a hundred thousand rows and more, which no
// browser lays out without stalling) keeps only the rows in view and a spacer above and below
// them, so the scroll bar still spans the whole list. Every row is as high as the style sheet's
// --row-height says (a card on a phone); a title too long for its cell shows whole as the
// cell's tooltip and in the line under the list that names the active row, which also tells a
// screen reader. The grid takes the focus; the arrows, PageUp, PageDown, Home and End move the
// active row.
'use strict';

function TarvelinCueListView(table, box, activeLine, onActivity) {
  const FULL_LIST_ROWS = 20000;
  const WINDOW_MARGIN = 20;  // rows kept beyond the visible ones on either side
  const ROWS_PER_SLICE = 1000;
  const COLUMNS = TarvelinTexts.kCueListColumns;
  const body = table.tBodies[0];
  const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

  let units = new Uint16Array(0);
  let starts = new Uint32Array(1);
  let rowCount = 0;
  let windowed = false;
  let active = -1;

  for (const name of COLUMNS) {
    const th = document.createElement('th');
    th.setAttribute('role', 'columnheader');
    th.scope = 'col';
    th.textContent = name;
    table.tHead.rows[0].appendChild(th);
  }

  // Code units as they are (a byte-order mark or a lone surrogate stays), in pieces that stay
  // within the number of arguments a call may take.
  function cellText(cell) {
    const cellUnits = units.subarray(starts[cell], starts[cell + 1] - 1);
    let text = '';
    for (let at = 0; at < cellUnits.length; at += 8192) {
      text += String.fromCharCode.apply(null, cellUnits.subarray(at, at + 8192));
    }
    return text;
  }

  const rowHeight = () => parseFloat(getComputedStyle(box).getPropertyValue('--row-height')) || 28;

  const rowTemplate = document.createElement('tr');
  rowTemplate.setAttribute('role', 'row');
  for (const name of COLUMNS) {
    const cell = rowTemplate.appendChild(document.createElement('td'));
    cell.setAttribute('role', 'gridcell');
    cell.dataset.label = name;  // shown above the cell on a phone's card
  }

  function makeRow(index) {
    const tr = rowTemplate.cloneNode(true);
    const tds = tr.children;
    for (let column = 0, cell = 4 * index; column < 4; ++column, ++cell) {
      tds[column].textContent = cellText(cell);
    }
    tds[3].title = tds[3].textContent;
    tr.id = `ListRow${index}`;
    tr.dataset.index = String(index);
    tr.setAttribute('aria-rowindex', String(index + 2));
    if (index === active) markActive(tr, true);
    return tr;
  }

  function markActive(tr, on) {
    tr.classList.toggle('selected', on);
    if (on) tr.setAttribute('aria-selected', 'true');
    else tr.removeAttribute('aria-selected');
  }

  function spacer(rows) {
    const tr = document.createElement('tr');
    tr.className = 'spacer';
    tr.setAttribute('aria-hidden', 'true');
    tr.style.height = `${rows * rowHeight()}px`;
    return tr;
  }

  function renderWindow() {
    const height = rowHeight();
    const visible = Math.ceil(box.clientHeight / height);
    const top = Math.floor(box.scrollTop / height);
    const first = Math.max(0, top - WINDOW_MARGIN);
    const end = Math.min(rowCount, top + visible + WINDOW_MARGIN);
    const slice = document.createDocumentFragment();
    slice.appendChild(spacer(first));
    for (let index = first; index < end; ++index) slice.appendChild(makeRow(index));
    slice.appendChild(spacer(rowCount - end));
    body.replaceChildren(slice);
  }

  let windowPending = false;
  box.addEventListener('scroll', () => {
    if (!windowed || windowPending) return;
    windowPending = true;
    requestAnimationFrame(() => {
      windowPending = false;
      if (windowed) renderWindow();
    });
  });

  function describeActive() {
    if (active < 0) {
      activeLine.textContent = '';
      table.removeAttribute('aria-activedescendant');
      return;
    }
    const cells = [0, 1, 2, 3].map((column) => cellText(4 * active + column));
    activeLine.textContent = `Zeile ${active + 1} von ${rowCount}: ${cells[3]} · ` +
        `${COLUMNS[0]} ${cells[0]} · ${COLUMNS[1]} ${cells[1]} · ${COLUMNS[2]} ${cells[2]}`;
    table.setAttribute('aria-activedescendant', `ListRow${active}`);
  }

  function clear() {
    units = new Uint16Array(0);
    starts = new Uint32Array(1);
    rowCount = 0;
    windowed = false;
    active = -1;
    body.replaceChildren();
    table.setAttribute('aria-rowcount', '1');
    describeActive();
  }

  // Shows rows: their cell text and the starts of their cells.
  async function show(cells, cellStarts) {
    clear();
    units = new Uint16Array(cells);
    starts = new Uint32Array(cellStarts);
    rowCount = Math.floor((starts.length - 1) / 4);
    table.setAttribute('aria-rowcount', String(rowCount + 1));
    box.scrollTop = 0;
    if (rowCount > FULL_LIST_ROWS) {
      windowed = true;
      renderWindow();
      return;
    }
    for (let first = 0; first < rowCount; first += ROWS_PER_SLICE) {
      const slice = document.createDocumentFragment();
      const end = Math.min(rowCount, first + ROWS_PER_SLICE);
      for (let index = first; index < end; ++index) slice.appendChild(makeRow(index));
      body.appendChild(slice);
      if (end < rowCount) await nextTask();
    }
  }

  const rowElement = (index) => document.getElementById(`ListRow${index}`);

  function select(index) {
    if (index < 0 || index >= rowCount || index === active) return;
    const previous = rowElement(active);
    if (previous) markActive(previous, false);
    active = index;
    const height = rowHeight();
    if (windowed) {
      const top = index * height;
      const header = table.tHead.offsetHeight;
      if (top < box.scrollTop) box.scrollTop = top;
      const bottom = top + height + header - box.clientHeight;
      if (bottom > box.scrollTop) box.scrollTop = bottom;
      renderWindow();
    }
    const tr = rowElement(index);
    if (tr) {
      markActive(tr, true);
      if (!windowed) tr.scrollIntoView({ block: 'nearest' });
    }
    describeActive();
    onActivity();
  }

  body.addEventListener('click', (event) => {
    const tr = event.target.closest('tr[data-index]');
    if (tr) select(Number(tr.dataset.index));
  });
  table.addEventListener('keydown', (event) => {
    const page = Math.max(1, Math.floor(box.clientHeight / rowHeight()) - 1);
    const steps = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page };
    let next = null;
    if (event.key in steps) {
      next = active < 0 ? 0 : Math.max(0, Math.min(rowCount - 1, active + steps[event.key]));
    } else if (event.key === 'Home') {
      next = 0;
    } else if (event.key === 'End') {
      next = rowCount - 1;
    }
    if (next !== null && rowCount > 0) {
      event.preventDefault();
      select(next);
    }
  });
  // The grid's first focus makes the first row active, so the keys have a start to move from.
  table.addEventListener('focus', () => {
    if (active < 0 && rowCount > 0) select(0);
  });

  return { show, clear, rowCount: () => rowCount };
}
