#!/usr/bin/env python3
"""Records the InChI library's own reading of the corpus' V2000 molfiles.

Every "$MOL" block of the reaction files under the corpus folder (the lines
after the "$MOL" line up to and including "M  END") is written to a file of its
own and handed to inchi_main; the standard InChI it prints goes into
corpus_molfile_inchis.tsv beside this script. The test
test_molfile_corpus.cpp reads the same blocks through MdlMolfileReader and
compares. Molfiles that the reader reads differently on purpose are marked
with the reason in EXCLUDED and skipped there.

Usage: make_corpus_molfile_inchis.py [corpus_dir]
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_CORPUS = os.path.normpath(os.path.join(HERE, "..", "..", "..", "..", "shared", "corpus"))
OUTPUT = os.path.join(HERE, "corpus_molfile_inchis.tsv")

# (corpus path, molfile number within the file) -> why the comparison does not apply.
EXCLUDED = {
}


def lines_of(data):
    """Splits like the reader does: at line feeds, one CR dropped at each end."""
    lines = data.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    result = []
    for line in lines:
        if line.endswith(b"\r"):
            line = line[:-1]
        if line.startswith(b"\r"):
            line = line[1:]
        result.append(line)
    return result


def molfile_blocks(lines):
    """Yields (first line number, lines) for every complete "$MOL" block."""
    i = 0
    while i < len(lines):
        if lines[i] == b"$MOL":
            start = i + 1
            j = start
            while j < len(lines) and lines[j] != b"M  END" and lines[j] != b"$MOL":
                j += 1
            if j < len(lines) and lines[j] == b"M  END":
                yield start + 1, lines[start:j + 1]
                i = j
        i += 1


def is_v2000(block):
    if len(block) < 4:
        return False
    counts = block[3]
    return len(counts) == 33 or (len(counts) == 39 and counts.endswith(b"V2000"))


def inchi_main(block):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "m.mol")
        with open(path, "wb") as f:
            f.write(b"\n".join(block) + b"\n")
        run = subprocess.run(["inchi_main", path, "-STDIO", "-NoLabels", "-AuxNone"],
                             capture_output=True, cwd=tmp, timeout=60)
    for line in run.stdout.decode("latin-1").splitlines():
        if line.startswith("InChI=1S/"):
            return line.strip()
    return "ERROR"


def main():
    corpus = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_CORPUS
    rows = []
    for root, _, files in os.walk(corpus):
        for name in files:
            path = os.path.join(root, name)
            rel = os.path.relpath(path, corpus).replace(os.sep, "/")
            with open(path, "rb") as f:
                lines = lines_of(f.read())
            number = 0
            for first_line, block in molfile_blocks(lines):
                number += 1
                if not is_v2000(block):
                    continue
                note = EXCLUDED.get((rel, number), "compare")
                rows.append((rel, number, first_line, inchi_main(block), note))
    rows.sort()
    with open(OUTPUT, "w") as out:
        out.write("# corpus file\tmolfile\tfirst line\tinchi_main\tuse\n")
        for rel, number, first_line, inchi, note in rows:
            out.write(f"{rel}\t{number}\t{first_line}\t{inchi}\t{note}\n")
    unused = set(EXCLUDED) - {(r[0], r[1]) for r in rows}
    if unused:
        sys.exit(f"exclusions that match no molfile: {sorted(unused)}")


if __name__ == "__main__":
    main()
