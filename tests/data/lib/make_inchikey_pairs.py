#!/usr/bin/env python3
"""Regenerates inchikey_pairs.tsv: distinct (InChI, InChIKey) pairs that
inchi_main (Debian package libinchi-bin) computes for the molfiles inside the
reaction files of the shared corpus.

Usage: make_inchikey_pairs.py [corpus_dir] > inchikey_pairs.tsv
"""
import glob
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_CORPUS = os.path.normpath(os.path.join(HERE, "..", "..", "..", "..", "shared", "corpus"))


def molfiles(path):
    """Every molfile that follows a "$MOL" line, up to its "M  END"."""
    with open(path, "rb") as f:
        text = f.read().decode("latin-1")
    lines = text.replace("\r\n", "\n").replace("\r", "\n").split("\n")
    i = 0
    while i < len(lines):
        if not lines[i].startswith("$MOL"):
            i += 1
            continue
        j = i + 1
        block = []
        while j < len(lines) and not lines[j].startswith(("M  END", "$MOL")):
            block.append(lines[j])
            j += 1
        if j < len(lines) and lines[j].startswith("M  END"):
            yield "\n".join(block + ["M  END"])
        i = j


def main():
    corpus = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_CORPUS
    paths = sorted(p for p in glob.glob(os.path.join(corpus, "**", "*"), recursive=True)
                   if os.path.isfile(p) and p.lower().endswith((".rxn", ".rdf", ".rd")))
    with tempfile.TemporaryDirectory() as tmp:
        sdf = os.path.join(tmp, "all.sdf")
        with open(sdf, "w", encoding="latin-1") as out:
            for path in paths:
                for mol in molfiles(path):
                    out.write(mol + "\n$$$$\n")
        result = os.path.join(tmp, "out.txt")
        subprocess.run(["inchi_main", sdf, result, os.path.join(tmp, "log.txt"),
                        os.path.join(tmp, "prb.txt"), "-Key", "-AuxNone", "-NoLabels"],
                       check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(result, encoding="latin-1") as f:
            lines = [line.strip() for line in f if line.strip()]
    pairs = set()
    for inchi, key in zip(lines, lines[1:]):
        if inchi.startswith("InChI=") and key.startswith("InChIKey="):
            pairs.add((inchi, key[len("InChIKey="):]))
    print("# InChI<TAB>InChIKey from inchi_main over the corpus molfiles; see make_inchikey_pairs.py")
    for inchi, key in sorted(pairs):
        print(inchi + "\t" + key)


if __name__ == "__main__":
    main()
