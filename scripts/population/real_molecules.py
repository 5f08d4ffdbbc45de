#!/usr/bin/env python3
"""Both roads over a set of real molecules, driven by real_molecules.sh:

    real_molecules.py prepare WORK SDF.gz [SOURCES.tsv.gz]
                                  one folder per molecule under WORK/cases,
                                  the molecule as the one reactant of an RD file
    real_molecules.py written WORK
                                  WORK/written.sdf: every molfile written with
                                  the auxiliary line, for inchi_main
    real_molecules.py report WORK SECONDS
                                  figures (also in WORK/report.txt); exits 1 on
                                  any read-back failure, unclear refusal or
                                  crash

The runs are those of the generated population (reverse_case.sh in each
folder) and are judged by reverse_road.py's judge_case: the forward road on
the source file gives the identifier and its auxiliary line; the reverse road
rebuilds a file from both lines and from the first alone; each file written
must read back through the forward road, with the auxiliary line as the same
identifier, without it as the same structures stereo aside. On top of that,
every molfile written with the auxiliary line goes through inchi_main, and
the files whose InChI is not the component's are listed (inchi_main 1.03
reads a valence field of 15 as 15, where the tool's reader and the library
that wrote it take 0). A written file that the forward road refuses for a
valence beside alternating bonds (it refuses to guess that valence in a
drawing) is judged by inchi_main, which reads the valence as the InChI
library that wrote it does.

Refusals are counted by the reasons that the README names. An AuxInfo layer
refused as malformed for a repeat count ("2*...") is counted apart, since
releases before this one refused /it:2*... so.
"""
import collections
import gzip
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reverse_road  # noqa: E402  (the generated population's bookkeeping)

NO_STRUCTURE_ATOMS = "  0  0  0  0  0  0  0  0  0  0999 V2000"


def read_sdf(path):
    """The molfiles of a gzipped SD file exactly as they stand (line ends
    kept), each up to and including its M  END line."""
    with gzip.open(path, "rb") as f:
        text = f.read().decode("latin-1")
    records, lines = [], []
    for line in text.splitlines(keepends=True):
        if line.rstrip("\r\n") == "$$$$":
            records.append("".join(lines))
            lines = []
        else:
            lines.append(line)
    return records


def read_sources(path):
    """Record number (from 1) -> its features, from sources.tsv.gz."""
    features = {}
    if path and os.path.exists(path):
        with gzip.open(path, "rt") as f:
            for line in f:
                fields = line.rstrip("\n").split("\t")
                if fields[0].isdigit():
                    features[int(fields[0])] = fields[3] if len(fields) > 3 else ""
    return features


def prepare(work, sdf, sources):
    records = read_sdf(sdf)
    features = read_sources(sources)
    cases = os.path.join(work, "cases")
    os.makedirs(cases, exist_ok=True)
    with open(os.path.join(work, "molecules.tsv"), "w", encoding="latin-1") as f:
        for number, molfile in enumerate(records, 1):
            molecule_id = "r%d" % number
            by_id = {molecule_id: {"molfile": molfile, "inchi": None, "crafted": False}}
            reverse_road.write_case(os.path.join(cases, "%05d" % number), number, [[molecule_id], [], []], False,
                                    by_id)
            f.write("\t".join([molecule_id, "real", features.get(number, "")]) + "\n")
    print("prepared %d molecules from %s" % (len(records), sdf))


# --- inchi_main on the files written with the auxiliary line ---------------

def component_inchi(identifier):
    """The one component's standard InChI of a one-molecule identifier."""
    texts = list(reverse_road.components(identifier))
    return "InChI=1S/" + texts[0] if len(texts) == 1 else None


def written_molfiles(work):
    """(case folder, the component's InChI, molfile) for every file written
    with the auxiliary line; components without structure are left out
    (inchi_main crashes on the record after one)."""
    out = []
    base = os.path.join(work, "cases")
    for name in sorted(os.listdir(base)):
        folder = os.path.join(base, name)
        run = reverse_road.run_of(folder, "with")
        if run is None or run[0] != 0:
            continue
        identifier = (reverse_road.read(folder, "identifier.txt") or "").split("\n")[0]
        inchi = component_inchi(identifier)
        for molfile in run[1].split("$MOL\n")[1:]:
            if NO_STRUCTURE_ATOMS not in molfile and inchi is not None:
                out.append((folder, inchi, molfile))
    return out


def write_written(work):
    molfiles = written_molfiles(work)
    with open(os.path.join(work, "written.sdf"), "w") as f:
        for _, _, molfile in molfiles:
            f.write(molfile + "$$$$\n")
    print("%d molfiles written with the auxiliary line" % len(molfiles))


def inchi_main_agreement(work):
    """Case folder -> (the component's InChI, inchi_main's of the molfile
    written with the auxiliary line)."""
    molfiles = written_molfiles(work)
    path = os.path.join(work, "written.txt")
    texts = reverse_road.read_inchi_main(path) if os.path.exists(path) else {}
    return {folder: (inchi, texts.get(number, [None])[0] or "(no InChI)")
            for number, (folder, inchi, _) in enumerate(molfiles, 1)}


ALTERNATING = "Refusing to guess valence of alternating bond"


def judge_alternating(results, agreement):
    """The forward road refuses to guess a valence beside alternating bonds,
    as the InChI library writes them for an aromatic drawing; such a file is
    judged by inchi_main instead, which reads it as the library does."""
    for r in results:
        status, detail = r["roads"].get("with", ("", ""))
        if status == "read-back failure" and ALTERNATING in detail:
            inchi, theirs = agreement.get(r["folder"], (None, None))
            if inchi is not None and theirs == inchi:
                r["roads"]["with"] = ("read back by inchi_main", detail)


# --- refusals by the README's reasons -------------------------------------

REASONS = [
    # (reason, pattern of the refusal)
    ("a valence of 15 or more, which a V2000 valence field cannot hold", r"is written with valence \d+"),
    ("reads back as another structure", r"^The molfile written for \w+ \d+ reads back as "),
    ("our reader refuses the written file", r"^The molfile written for \w+ \d+ does not read back"),
    ("a charge outside -15..15", r"cannot hold its structure: .* has charge"),
    ("a coordinate wider than 10 columns", r"cannot hold its structure: .* has coordinate"),
    ("an AuxInfo of another molecule", r"does not belong to its InChI"),
    ("the library's parser rebuilds another structure", r"^The InChI library rebuilds another structure"),
    ("more than 14 implicit hydrogens on an atom", r"implicit hydrogens; the InChI library takes at most|"
     r"more than \d+ hydrogen atoms (and neighbours )?on atom"),
    ("an isotope more than 100 from the average mass", r"lies more than \d+ from the element's average mass|"
     r"isotope shift of more than"),
    ("more than 999 atoms or bonds", r"does not fit a V2000 molfile"),
    ("a text not in the InChI library's own layout", r"not accepted for structure conversion"),
    ("the InChI library's own error", r"^(Error: no InChI|Severe error|InChI library)"),
]


def has_repeat_count(auxinfo, layer):
    """Whether the AuxInfo's layer holds a repeat count ("2*") in some piece."""
    return any(re.search(r"(^|[:;])\d+\*", part[len(layer) + 1:])
               for part in auxinfo.split("/") if part.startswith(layer + ":"))


def reason(result, road, message):
    malformed = re.search(r"AuxInfo (of \w+ \d+ )?not accepted for structure conversion: malformed layer /(\w+)\.",
                          message)
    if road == "with" and malformed:
        auxinfo = (reverse_road.read(result["folder"], "identifier.txt") or "\n").split("\n")[1]
        if has_repeat_count(auxinfo, malformed.group(2)):
            return "a repeat count in an AuxInfo layer (refused by releases before)"
    for name, pattern in REASONS:
        if re.search(pattern, message):
            return name
    return "other: " + reverse_road.shape(message)[:120]


def report(work, seconds):
    results = reverse_road.judge_all(work)
    if not results:
        reverse_road.fail("no molecules judged in " + work)
    agreement = inchi_main_agreement(work)
    judge_alternating(results, agreement)
    out = []
    say = out.append
    figure = reverse_road.figure
    forward = collections.Counter("identifier" if r.get("forward_ok") else "refused" for r in results)
    say("molecules %s: the forward road gives an identifier for %s, refuses %s, crashes on %s" % (
        figure(len(results)), figure(forward["identifier"]), figure(forward["refused"]),
        figure(sum(1 for r in results if r.get("source_crash")))))
    bad = 0
    reasons = collections.Counter()
    failures = []
    for road, label in (("with", "with the auxiliary line"), ("without", "without it")):
        statuses = collections.Counter()
        for r in results:
            if road not in r["roads"]:
                continue
            status, detail = r["roads"][road]
            statuses[status] += 1
            if status == "refused":
                reasons[(road, reason(r, road, detail))] += 1
            if status in reverse_road.FAILING:
                failures.append((os.path.basename(r["folder"]), road, status, detail))
        say("%s: runs %s, written and read back %s (%s of them by inchi_main, valences beside alternating bonds), "
            "refused %s, read-back failures %s, unclear refusals %s, crashes %s%s" % (
                label, figure(sum(statuses.values())),
                figure(statuses["read back"] + statuses["read back by inchi_main"]),
                figure(statuses["read back by inchi_main"]), figure(statuses["refused"]),
                figure(statuses["read-back failure"]), figure(statuses["unclear refusal"]),
                figure(statuses["crash"]),
                # the forward road's auxiliary line is not the helper's (another release's tool)
                ", unchecked %s" % figure(statuses["unchecked"]) if statuses["unchecked"] else ""))
        bad += statuses["read-back failure"] + statuses["unclear refusal"] + statuses["crash"]
        for (r_road, name), n in sorted(reasons.items(), key=lambda kv: -kv[1]):
            if r_road == road:
                say("  %7s  %s" % (figure(n), name))
    leaks = collections.Counter(road for r in results for road in r.get("library_leaks", []))
    say("the InChI library's own leaks on runs that ended in one ERROR line (not crashes): with %s, without %s" % (
        figure(leaks["with"]), figure(leaks["without"])))
    differ = [(os.path.basename(folder), ours, theirs) for folder, (ours, theirs) in sorted(agreement.items())
              if ours != theirs]
    say("molfiles written with the auxiliary line that inchi_main reads as the component's InChI: %s of %s" % (
        figure(len(agreement) - len(differ)), figure(len(agreement))))
    for case, ours, theirs in differ[:10]:
        say("  %s: %s, inchi_main %s" % (case, ours, theirs))
    for case, road, status, detail in failures[:20]:
        say("  %s %s %s: %s" % (case, road, status, reverse_road.short(detail)[:200]))
    say("time %d s" % seconds)
    text = "\n".join(out)
    with open(os.path.join(work, "report.txt"), "w") as f:
        f.write(text + "\n")
    print(text)
    return 1 if bad else 0


def main():
    command, work = sys.argv[1], sys.argv[2]
    if command == "prepare":
        prepare(work, sys.argv[3], sys.argv[4] if len(sys.argv) > 4 else None)
    elif command == "written":
        write_written(work)
    elif command == "report":
        sys.exit(report(work, int(sys.argv[3])))
    else:
        reverse_road.fail("unknown command " + command)


if __name__ == "__main__":
    main()
