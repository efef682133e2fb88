// Runs the npm playlist parsers and JSON.parse on the files orvik-bench-peers wrote, best of three runs
// each, and prints one line per contender: "<name> seconds=<s> entries=<n> bytes=<b>".
import fs from 'node:fs';
import { parseM3U } from '@iptv/playlist';
import iptvPlaylistParser from 'iptv-playlist-parser';

const [m3uPath, jsonPath] = process.argv.slice(2);
const runs = 3;

function best(name, path, parse) {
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

best('iptv-playlist-parser', m3uPath, (text) => iptvPlaylistParser.parse(text).items.length);
best('@iptv/playlist', m3uPath, (text) => parseM3U(text).channels.length);
best('JSON.parse', jsonPath, (text) => JSON.parse(text).length);
