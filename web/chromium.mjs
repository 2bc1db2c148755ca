// Where Debian's Chromium (or the one HC_CHROMIUM names) is.
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';

export function findChromium() {
  if (process.env.HC_CHROMIUM) return process.env.HC_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable']) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch { /* not here */ }
    }
  }
  throw new Error('no Chromium on PATH (./setup installs Debian\'s chromium; HC_CHROMIUM names another)');
}
