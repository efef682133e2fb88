// Runs the npm XMLTV parsers on the guide orvik-bench-xmltv wrote, best of three runs each, and prints
// one line per contender: "<name> seconds=<s> cpu=<c> entries=<programmes> bytes=<b>".
import { parseXmltv } from '@iptv/xmltv';
import epgParser from 'epg-parser';
import { best } from './best_of_runs.mjs';

const [guidePath] = process.argv.slice(2);

best('@iptv/xmltv', guidePath, (text) => parseXmltv(text).programmes.length);
best('epg-parser', guidePath, (text) => epgParser.parse(text).programs.length);
