#!/usr/bin/env python3
"""Equal components and their repeat counts (driven by copies.sh):

    copies.py forms INCHI_FILE...          the layers and forms of repeat counts
    copies.py tool TOOL WORK INCHI_FILE... the reverse road on every pair

forms: counts, for the InChI and the AuxInfo apart, each layer in which a
part begins with a repeat count ("2*") or stands for another layer's part
("2m", "3im"), and shows the shortest text that holds it.

tool: writes an identifier file of one component for every InChI and AuxInfo
pair and runs the tool's reverse road on it with the auxiliary line and
without it. With it, the written file must come back through the forward
road as the same identifier; without it, the tool must write or refuse with
one "ERROR: " line (exit 2). Every other outcome is listed in WORK/copies.tsv.
Exits 1 on any.
"""
import collections
import concurrent.futures
import os
import re
import subprocess
import sys

STD_HEADER = "Tavelo=0.03.1S/"
AUX_HEADER = "TaveloAux=0.03.1/"
REPEAT = re.compile(r"^(\d+)(\*|i?[mMnN]$)")


def pairs(paths):
    for path in paths:
        inchi = None
        for line in open(path):
            line = line.strip()
            if line.startswith("InChI="):
                inchi = line
            elif line.startswith("AuxInfo=") and inchi:
                yield inchi, line
                inchi = None


def layers(text, side):
    """(tag, content) of each layer after the formula or the flags."""
    for field in text.split("/")[2:]:
        if side == "AuxInfo":
            tag, _, content = field.partition(":")
        else:
            tag, content = field[:1], field[1:]
        yield tag, content


def forms(paths):
    found = collections.Counter()
    shortest = {}
    for inchi, auxinfo in pairs(paths):
        for side, text in (("InChI", inchi), ("AuxInfo", auxinfo)):
            for tag, content in layers(text, side):
                for part in content.split(";"):
                    match = REPEAT.match(part)
                    if not match:
                        continue
                    key = (side, tag, re.sub(r"\d+", "N", match.group(0)))
                    found[key] += 1
                    if key not in shortest or len(text) < len(shortest[key]):
                        shortest[key] = text
    for key in sorted(found):
        text = shortest[key]
        print("%-7s %-4s %-4s %7d  %s" % (*key, found[key], text if len(text) <= 100 else text[:97] + "..."))
    return 0


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    return result.returncode, result.stdout, result.stderr


def check_pair(tool, work, number, inchi, auxinfo):
    """Failures of one pair, as (road, what happened)."""
    # One component stands after "<>", as the forward road writes it.
    identifier = STD_HEADER + "<>" + inchi[len("InChI=1S/"):] + "/d-"
    folder = os.path.join(work, "copies", str(number))
    os.makedirs(folder, exist_ok=True)
    with_aux = os.path.join(folder, "identifier.txt")
    without_aux = os.path.join(folder, "identifier-noaux.txt")
    with open(with_aux, "w") as out:
        out.write(identifier + "\n" + AUX_HEADER + "<>" + auxinfo[len("AuxInfo=1/"):] + "\n")
    with open(without_aux, "w") as out:
        out.write(identifier + "\n")
    failures = []
    for road, path in (("with", with_aux), ("without", without_aux)):
        rc, out, err = run([tool, path])
        if rc == 2 and err.count("ERROR: ") == 1 and err.startswith("ERROR: "):
            if road == "with":
                failures.append((road, "refused: " + err.strip()))
            continue
        if rc != 0:
            failures.append((road, "exit %d: %s" % (rc, err.strip()[:300])))
            continue
        if road == "with":
            written = os.path.join(folder, "written.rxn")
            with open(written, "w") as file:
                file.write(out)
            back_rc, back, back_err = run([tool, written])
            if back_rc != 0 or back.split("\n")[0] != identifier:
                failures.append((road, "reads back as %s %s" % (back.split("\n")[0], back_err.strip()[:300])))
    if not failures:
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)
    return failures


def tool_road(tool, work, paths):
    jobs = int(os.environ.get("JOBS", "4"))
    counts = collections.Counter()
    with open(os.path.join(work, "copies.tsv"), "w") as listing, \
            concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        futures = [pool.submit(check_pair, tool, work, number, inchi, auxinfo)
                   for number, (inchi, auxinfo) in enumerate(pairs(paths), 1)]
        for number, future in enumerate(futures, 1):
            counts["pairs"] += 1
            for road, what in future.result():
                counts["failures " + road] += 1
                listing.write("%d\t%s\t%s\n" % (number, road, what))
    print("tool: pairs %d, failures with the auxiliary line %d, without it %d"
          % (counts["pairs"], counts["failures with"], counts["failures without"]))
    return 1 if counts["failures with"] or counts["failures without"] else 0


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "forms":
        return forms(sys.argv[2:])
    if len(sys.argv) >= 5 and sys.argv[1] == "tool":
        return tool_road(sys.argv[2], sys.argv[3], sys.argv[4:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
