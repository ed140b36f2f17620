// What /proc says of the test's own processes: which one listens on a port, and what a process
// started. Ports are drawn free and then handed to a server, and another test may take the same
// one meanwhile: only the listening socket's owner proves that the server is ours.
import fs from 'node:fs';

function listeningInodes(port) {
    const hex = port.toString(16).toUpperCase().padStart(4, '0');
    return ['/proc/net/tcp', '/proc/net/tcp6'].flatMap((table) =>
        fs.readFileSync(table, 'utf8').split('\n').slice(1).map((line) => line.trim().split(/\s+/))
            .filter((f) => f.length > 9 && f[1].endsWith(`:${hex}`) && f[3] === '0A')
            .map((f) => f[9]));
}

// Whether `pid` holds the socket that listens on `port`.
export function listensOn(pid, port) {
    const inodes = new Set(listeningInodes(port).map((inode) => `socket:[${inode}]`));
    if (inodes.size === 0) return false;
    try {
        return fs.readdirSync(`/proc/${pid}/fd`).some((fd) => {
            try {
                return inodes.has(fs.readlinkSync(`/proc/${pid}/fd/${fd}`));
            } catch {
                return false; // closed meanwhile
            }
        });
    } catch {
        return false; // ended
    }
}

// Every process below `pid`, with its name.
export function descendants(pid) {
    const processes = fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name)).flatMap((id) => {
        try {
            const stat = fs.readFileSync(`/proc/${id}/stat`, 'utf8');
            const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
            const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
            return [{ pid: Number(id), name, parent }];
        } catch {
            return []; // ended meanwhile
        }
    });
    const under = new Set([pid]);
    for (let grown = true; grown; ) {
        grown = false;
        for (const p of processes)
            if (under.has(p.parent) && !under.has(p.pid)) {
                under.add(p.pid);
                grown = true;
            }
    }
    return processes.filter((p) => p.pid !== pid && under.has(p.pid));
}
