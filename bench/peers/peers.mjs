// Runs the npm playlist parsers and JSON.parse on the files orvik-bench-peers wrote, best of three runs
// each, and prints one line per contender: "<name> seconds=<s> cpu=<c> entries=<n> bytes=<b>".
import { parseM3U } from '@iptv/playlist';
import iptvPlaylistParser from 'iptv-playlist-parser';
import { best } from './best_of_runs.mjs';

const [m3uPath, jsonPath] = process.argv.slice(2);

best('iptv-playlist-parser', m3uPath, (text) => iptvPlaylistParser.parse(text).items.length);
best('@iptv/playlist', m3uPath, (text) => parseM3U(text).channels.length);
best('JSON.parse', jsonPath, (text) => JSON.parse(text).length);
