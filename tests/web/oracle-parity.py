"""Another build of the rules against the native one: the parity oracle (the web parity test's
native side) built for each, over the same tables, kept corpus and generated clicks. Each line
holds a request and the rules' answer, so the two outputs must be the same, line for line.
The other build runs through a command of its own (Wine, qemu), given the files as it sees them.

Usage: oracle-parity.py NAME NATIVE_ORACLE CASES_FILE CORPUS_FOLDER OTHER_ORACLE_COMMAND..."""

import collections
import json
import subprocess
import sys

name, native, cases, corpus = sys.argv[1:5]
other = sys.argv[5:]


def run(command):
    done = subprocess.run(command, capture_output=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed with status {done.returncode}:\n"
                 f"{done.stderr.decode(errors='replace')}")
    # The Windows runtime writes its line ends as CR LF.
    return done.stdout.decode().replace("\r\n", "\n").splitlines()


expected = run([native, cases, corpus])
got = run(other)


def readable(line):
    """A record with its hex texts decoded, so a difference reads at once."""
    record = json.loads(line)

    def text(value):
        try:
            return bytes.fromhex(value).decode()
        except (ValueError, UnicodeDecodeError):
            return value

    for key in ("separator", "before", "inserted"):
        if key in record:
            record[key] = text(record[key])
    if "texts" in record:
        record["texts"] = [text(t) for t in record["texts"]]
    if isinstance(record.get("expect"), dict) and "text" in record["expect"]:
        record["expect"]["text"] = text(record["expect"]["text"])
    return json.dumps(record, ensure_ascii=False)


calls = collections.Counter(json.loads(line)["call"] for line in expected)
differ = [(n, e, g) for n, (e, g) in enumerate(zip(expected, got)) if e != g]
print(f"{len(expected)} native cases ({', '.join(f'{n} {c}' for c, n in calls.items())}), "
      f"{len(got)} from {name}, {len(differ)} differ")
for n, e, g in differ[:10]:
    print(f"line {n + 1}:\n  native: {readable(e)}\n  {name}: {readable(g)}")
sys.exit(0 if expected and len(expected) == len(got) and not differ else 1)
