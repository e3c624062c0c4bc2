// The rate box ComboBox1: a text field that takes any rate ("23,976" or "23.976") and offers the
// usual ones in a list, as an ARIA combobox.
//
// The list opens with the button beside the field, Alt+ArrowDown or ArrowDown; the arrows move
// through it, Enter or a click takes a rate, Escape closes it. Taking a rate writes it into the
// field and sends the field's input and change events, as typing would.
'use strict';

function TarvelinRateBox(field, opener, listBox) {
  const options = Array.from(listBox.querySelectorAll('[role="option"]'));
  let current = -1;

  options.forEach((option, index) => {
    option.id = `RateOption${index}`;
  });

  const isOpen = () => !listBox.hidden;

  function mark(index) {
    current = index;
    options.forEach((option, each) => option.setAttribute('aria-selected', String(each === index)));
    if (index >= 0) {
      field.setAttribute('aria-activedescendant', options[index].id);
      options[index].scrollIntoView({ block: 'nearest' });
    } else {
      field.removeAttribute('aria-activedescendant');
    }
  }

  function open() {
    listBox.hidden = false;
    field.setAttribute('aria-expanded', 'true');
    opener.setAttribute('aria-expanded', 'true');
    mark(options.findIndex((option) => option.dataset.value === field.value));
  }

  function close() {
    listBox.hidden = true;
    field.setAttribute('aria-expanded', 'false');
    opener.setAttribute('aria-expanded', 'false');
    mark(-1);
  }

  function take(index) {
    close();
    if (field.value === options[index].dataset.value) return;
    field.value = options[index].dataset.value;
    field.dispatchEvent(new Event('input', { bubbles: true }));
    field.dispatchEvent(new Event('change', { bubbles: true }));
  }

  field.addEventListener('keydown', (event) => {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      if (!isOpen()) {
        open();
        if (current < 0) mark(0);
        return;
      }
      const step = event.key === 'ArrowDown' ? 1 : -1;
      mark(Math.max(0, Math.min(options.length - 1, current + step)));
    } else if (event.key === 'Enter' && isOpen() && current >= 0) {
      event.preventDefault();
      take(current);
    } else if (event.key === 'Escape' && isOpen()) {
      event.preventDefault();
      close();
    }
  });
  field.addEventListener('blur', () => setTimeout(() => {
    if (document.activeElement !== field) close();
  }, 150));
  opener.addEventListener('click', () => {
    if (isOpen()) close();
    else open();
    field.focus();
  });
  // A press in the list keeps the focus in the field.
  listBox.addEventListener('mousedown', (event) => event.preventDefault());
  listBox.addEventListener('click', (event) => {
    const option = event.target.closest('[role="option"]');
    if (option) take(options.indexOf(option));
  });

  return { isOpen, values: () => options.map((option) => option.dataset.value) };
}
