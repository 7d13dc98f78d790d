#!/usr/bin/env python3
"""Copies a UTF-8 C++ source, writing every non-ASCII character as octal
escapes of its CP950 bytes, for compilers that cannot store string literals
in CP950 themselves. Octal escapes are at most three digits, so the
character after one is never swallowed; glibc's iconv gives the same bytes
as g++'s -fexec-charset=CP950."""
import re
import subprocess
import sys


def main() -> int:
    src, dst = sys.argv[1], sys.argv[2]
    with open(src, encoding="utf-8") as f:
        text = f.read()
    chars = sorted({c for c in text if ord(c) > 0x7F})
    table = {}
    if chars:
        if re.search(r'(?<![A-Za-z0-9_])(?:u8|u|U|L)?R"', text):
            sys.exit(f"{src}: raw string literals cannot take escapes")
        run = subprocess.run(["iconv", "-f", "UTF-8", "-t", "CP950"],
                             input="\n".join(chars).encode("utf-8"), capture_output=True)
        if run.returncode != 0:
            sys.exit(f"{src}: a character has no CP950 code: {run.stderr.decode(errors='replace')}")
        coded = run.stdout.split(b"\n")
        if len(coded) != len(chars):
            sys.exit(f"{src}: unexpected iconv output")
        table = {c: "".join(f"\\{b:03o}" for b in code) for c, code in zip(chars, coded)}
    out = f'#line 1 "{src}"\n' + "".join(table.get(c, c) for c in text)
    try:
        with open(dst, encoding="ascii") as f:
            if f.read() == out:
                return 0
    except OSError:
        pass
    with open(dst, "w", encoding="ascii") as f:
        f.write(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
