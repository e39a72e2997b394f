// The log's description: the band names a line may hold, from the engine's own tables.
import { $ } from './shared.js';

export function describeLog(context) {
  const names = (list) => list.map((name) => '「' + name + '」').join('');
  $('log-far-names').textContent = names(context.tables.far);
  $('log-zone-names').textContent = names(context.tables.zone);
}
