// The benchmark rule of the Node peers: the fastest of three runs on a file read before the clock
// starts, printed as "<name> seconds=<s> entries=<n> bytes=<b>".
import fs from 'node:fs';

const runs = 3;

export function best(name, path, parse) {
  const bytes = fs.statSync(path).size;
  const text = fs.readFileSync(path, 'utf8');
  let fastest = Infinity;
  let entries = 0;
  for (let run = 0; run < runs; run++) {
    const started = process.hrtime.bigint();
    entries = parse(text);
    fastest = Math.min(fastest, Number(process.hrtime.bigint() - started) / 1e9);
  }
  console.log(`${name} seconds=${fastest.toFixed(4)} entries=${entries} bytes=${bytes}`);
}
