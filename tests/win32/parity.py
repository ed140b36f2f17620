"""The Windows build of the rules against the native one: the parity oracle (the web parity
test's native side) built for each, over the same tables and kept corpus. Each line holds a
request and the rules' answer, so the two outputs must be the same, line for line.

Usage: parity.py NATIVE_ORACLE WINE_RUN WINE_FOLDER WINDOWS_ORACLE CASES_FILE CORPUS_FOLDER"""

import collections
import json
import subprocess
import sys

native, wine_run, folder, windows, cases, corpus = sys.argv[1:7]


def run(command):
    done = subprocess.run(command, capture_output=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed with status {done.returncode}:\n"
                 f"{done.stderr.decode(errors='replace')}")
    # The Windows runtime writes its line ends as CR LF.
    return done.stdout.decode().replace("\r\n", "\n").splitlines()


expected = run([native, cases, corpus])
got = run([wine_run, folder, windows, "Z:" + cases, "Z:" + corpus])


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
      f"{len(got)} from Windows, {len(differ)} differ")
for n, e, g in differ[:10]:
    print(f"line {n + 1}:\n  native:  {readable(e)}\n  windows: {readable(g)}")
sys.exit(0 if expected and len(expected) == len(got) and not differ else 1)
