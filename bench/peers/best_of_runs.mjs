// The benchmark rule of the Node peers: the fastest of three runs on a file read before the clock
// starts, in wall time and in processor time (every thread of Node, its collector's too), printed as
// "<name> seconds=<s> cpu=<c> entries=<n> bytes=<b>".
import fs from 'node:fs';

const runs = 3;

export function best(name, path, parse) {
  const bytes = fs.statSync(path).size;
  const text = fs.readFileSync(path, 'utf8');
  let fastest = Infinity;
  let leastCpu = Infinity;
  let entries = 0;
  for (let run = 0; run < runs; run++) {
    const cpuBefore = process.cpuUsage();
    const started = process.hrtime.bigint();
    entries = parse(text);
    fastest = Math.min(fastest, Number(process.hrtime.bigint() - started) / 1e9);
    const cpu = process.cpuUsage(cpuBefore);
    leastCpu = Math.min(leastCpu, (cpu.user + cpu.system) / 1e6);
  }
  console.log(`${name} seconds=${fastest.toFixed(4)} cpu=${leastCpu.toFixed(4)} entries=${entries} bytes=${bytes}`);
}
