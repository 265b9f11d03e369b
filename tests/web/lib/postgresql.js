// A PostgreSQL server of a test's own, as tests/support/postgresql_server.cpp starts one: a
// cluster made by initdb in a scratch folder, listening on a Unix socket in that folder alone
// (no TCP), stopped and removed when the test is done. Under root it runs as the user nobody.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const USER = 'trafo';

// Debian keeps initdb and pg_ctl in /usr/lib/postgresql/VERSION/bin, off PATH; the newest.
function serverPrograms() {
  let found = '';
  let versions = [];
  try { versions = fs.readdirSync('/usr/lib/postgresql'); } catch { return ''; }
  for (const version of versions) {
    const bin = path.join('/usr/lib/postgresql', version, 'bin');
    if (['initdb', 'pg_ctl', 'postgres'].every((p) => fs.existsSync(path.join(bin, p))) &&
        bin > found) found = bin;
  }
  return found;
}

// Why no server can be started here, or null.
function whyUnavailable() {
  if (!serverPrograms()) return 'no PostgreSQL server programs under /usr/lib/postgresql';
  if (!fs.existsSync('/usr/bin/psql')) return 'no psql';
  return null;
}

function asServerUser(command) {
  if (process.getuid() !== 0) return command;
  const id = (flag) => execFileSync('id', [flag, 'nobody'], { encoding: 'utf8' }).trim();
  return ['setpriv', `--reuid=${id('-u')}`, `--regid=${id('-g')}`, '--clear-groups', '--',
          ...command];
}

// The server's user may not enter the test's working folder.
function inFolder(folder, command) {
  return execFileSync('sh', ['-c', 'cd "$0" && exec "$@"', folder, ...command],
                      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

function startPostgresql(t) {
  const bin = serverPrograms();
  // A short path: a Unix socket's path has a limit of about a hundred bytes.
  const folder = fs.mkdtempSync('/tmp/tpg-');
  if (process.getuid() === 0) {
    execFileSync('chown', ['nobody:', folder]);
  }
  const stop = () => {
    try {
      inFolder(folder, asServerUser([path.join(bin, 'pg_ctl'), '-D', path.join(folder, 'data'),
                                     '-m', 'immediate', '-w', 'stop']));
    } catch { /* not started */ }
    fs.rmSync(folder, { recursive: true, force: true, maxRetries: 50, retryDelay: 20 });
  };
  t.after(stop);
  inFolder(folder, asServerUser([path.join(bin, 'initdb'), '-D', path.join(folder, 'data'),
                                 '-U', USER, '-A', 'trust', '-E', 'UTF8', '--locale=C',
                                 '--no-sync']));
  fs.appendFileSync(path.join(folder, 'data', 'postgresql.conf'),
                    `\nlisten_addresses = ''\nunix_socket_directories = '${folder}'\n` +
                    'fsync = off\nmax_connections = 50\n');
  inFolder(folder, asServerUser([path.join(bin, 'pg_ctl'), '-D', path.join(folder, 'data'),
                                 '-l', path.join(folder, 'log'), '-w', 'start']));
  const url = (database) => `postgresql:///${database}?host=${folder}&user=${USER}`;
  const sql = (database, statement) => execFileSync(
    '/usr/bin/psql', ['-X', '-q', '-At', '-v', 'ON_ERROR_STOP=1', '-h', folder, '-U', USER,
                      '-d', database, '-c', statement], { encoding: 'utf8' });
  return {
    url,
    sql,
    newDatabase(name) {
      sql('postgres', `CREATE DATABASE "${name}"`);
      return url(name);
    },
  };
}

module.exports = { whyUnavailable, startPostgresql };
