// 割引プラン: the options dialog's groups, one choice each, with the dialog's couplings (the
// engine applies them: a choice gives the whole record back).
import { $ } from './shared.js';

// Shows a record (one code per group) as the checked choices.
function showRecord(radios, record) {
  for (const slot of record.keys()) {
    const own = radios.filter((r) => r.slot === slot);
    const chosen = own.find((r) => r.code === record[slot]) || own[0];
    chosen.input.checked = true;
  }
}

// One choice of a group: its radio button and label, appended to set.
function choiceLine(group, choice, i, onChoose) {
  const id = 'plan-' + group.slot + '-' + i;
  const line = document.createElement('div');
  line.className = 'choice';
  const input = document.createElement('input');
  Object.assign(input, { type: 'radio', name: 'plan-' + group.slot, id, value: String(i) });
  input.dataset.slot = String(group.slot);
  input.dataset.code = String(choice.code);
  input.addEventListener('change', () => {
    if (input.checked) onChoose(group.slot, choice.code);
  });
  const label = document.createElement('label');
  label.htmlFor = id;
  label.textContent = choice.name;
  line.append(input, label);
  return { line, input };
}

// Sets up the groups; onChange runs after each choice, the record already changed.
export function setupPlans(context, onChange) {
  const radios = [];
  const choose = (slot, code) => {
    showRecord(radios, context.engine.choosePlan(slot, code));
    onChange();
  };
  for (const group of context.tables.groups) {
    const set = document.createElement('fieldset');
    const legend = document.createElement('legend');
    legend.textContent = group.name;
    set.append(legend);
    group.choices.forEach((choice, i) => {
      const { line, input } = choiceLine(group, choice, i, choose);
      set.append(line);
      radios.push({ input, slot: group.slot, code: choice.code });
    });
    $('plans').append(set);
  }
  showRecord(radios, context.engine.record());
  // Sets a whole record (one code per group), as the tests' chooseRecord does: slot 1 before
  // slot 0, so that an NTT(1) plan beside an NTT(2) one stands; gives the record now held.
  return {
    applyRecord(record) {
      for (const slot of [1, 0, 2, 3, 4, 5, 6, 7]) context.engine.choosePlan(slot, record[slot]);
      const held = context.engine.record();
      showRecord(radios, held);
      return held;
    },
  };
}
