#!/usr/bin/env python3
"""The reverse-road population's bookkeeping, driven by reverse_road.sh:

    reverse_road.py prepare WORK SEED    molecules into reactions, one folder each,
                                         and the known cases (known_cases.tsv)
    reverse_road.py isolate WORK         one-component cases for molecules of
                                         failing reactions
    reverse_road.py report WORK SECONDS  figures; exits 1 on any read-back failure,
                                         unclear refusal or crash

WORK/gen holds the generators' molecules and inchi_main's texts for them
(pop.K.* from generate.py, edges.K.* from generate_edges.py). Each reaction
folder under WORK/cases holds source.rdf (the reaction as an RD file: reactants
and products in the RXN block, agents as molecule data fields), composed.txt
(the identifier and auxiliary line built here from inchi_main's texts, when
every molecule has them) and what reverse_case.sh leaves there.

Stereo aside is decided on structures: the stereo-free InChI (-SNon) of each
component as the forward road reads the source file (or inchi_main of the
molecule, for composed identifiers) against that of each molecule of the file
written without the auxiliary line, group by group.
"""
import collections
import json
import os
import random
import re
import shutil
import sys

STD_HEADER = "Tavelo=0.03.1S/"
AUX_HEADER = "TaveloAux=0.03.1/"
NO_STRUCTURE = "InChI=1S//"
MAX_ISOLATED = 3000

NO_STRUCTURE_MOLFILES = [
    "no structure\n  tavelopop\n\n  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n",
    "no structure\n  tavelopop\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 A   0  0  0  0  0  0  0  0  0  0  0  0\nM  END\n",
]


# --- molecules ------------------------------------------------------------

def read_records(path):
    """The molfiles of an SD file, each up to and including its M  END line."""
    records = []
    with open(path) as f:
        text = f.read()
    for record in text.split("$$$$\n")[:-1]:
        lines = record.split("\n")
        end = next(i for i, line in enumerate(lines) if line.startswith("M  END"))
        records.append("\n".join(lines[:end + 1]) + "\n")
    return records


def read_inchi_main(path):
    """Structure number -> (InChI, AuxInfo) from an inchi_main output file."""
    texts = {}
    number = None
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("Structure: "):
                number = int(line.split()[1])
            elif line.startswith("InChI=") and number is not None:
                texts[number] = [line, ""]
            elif line.startswith("AuxInfo=") and number in texts:
                texts[number][1] = line
    return texts


def library_number(value):
    """A coordinate as compact as the InChI library writes one (1e10, -.5)."""
    for digits in range(9, 2, -1):
        text = "%.*g" % (digits, value)
        mantissa, _, exponent = text.partition("e")
        if "." in mantissa:
            mantissa = mantissa.rstrip("0").rstrip(".")
        if mantissa.startswith("0."):
            mantissa = mantissa[1:]
        elif mantissa.startswith("-0."):
            mantissa = "-" + mantissa[2:]
        if mantissa in ("", "-", "-0"):
            mantissa = "0"
        text = mantissa + ("e%d" % int(exponent) if exponent else "")
        if len(text) <= 12:
            return text
    return text


def scale_coordinates(aux, factor):
    """AuxInfo with its /rC: coordinates multiplied: the twin that inchi_main
    read held the wide coordinates divided by the factor."""
    match = re.search(r"/rC:([^/]*)", aux)
    if not match or factor == 1:
        return aux
    atoms = []
    for atom in match.group(1).split(";"):
        if atom:
            atom = ",".join(library_number(float(v) * factor) if v else "" for v in atom.split(","))
        atoms.append(atom)
    return aux[:match.start(1)] + ";".join(atoms) + aux[match.end(1):]


def load_molecules(gen):
    """Every molecule of both generators: id, generator, kind, the molfile for
    reaction files, and inchi_main's InChI, AuxInfo and stereo-free InChI
    (None where inchi_main had no text for it)."""
    molecules = []
    names = sorted(os.listdir(gen))
    for name in names:
        match = re.fullmatch(r"(pop|edges)\.(\d+)\.tool\.sdf", name)
        if not match:
            continue
        kind_of_gen, shard = match.group(1), match.group(2)
        base = os.path.join(gen, "%s.%s" % (kind_of_gen, shard))
        tools = read_records(base + ".tool.sdf")
        texts = read_inchi_main(base + ".inchi.txt")
        stereo_free = read_inchi_main(base + ".snon.txt")
        meta = {}
        if os.path.exists(base + ".meta.tsv"):
            with open(base + ".meta.tsv") as f:
                for line in f:
                    fields = line.rstrip("\n").split("\t")
                    meta[int(fields[0])] = fields
        for number, molfile in enumerate(tools, 1):
            fields = meta.get(number, [str(number), "pop", "1", "", ""])
            kind, scale, crafted_inchi, crafted_aux = fields[1], float(fields[2]), fields[3], fields[4]
            inchi = aux = snon = None
            if crafted_inchi:
                # Crafted texts carry no stereo: the InChI is its own stereo-free form.
                inchi, aux, snon = crafted_inchi, crafted_aux, crafted_inchi
            elif number in texts:
                inchi, aux = texts[number]
                aux = scale_coordinates(aux, scale)
                snon = stereo_free[number][0] if number in stereo_free else None
            molecules.append({"id": "%s%s-%d" % (kind_of_gen[0], shard, number), "gen": kind_of_gen,
                              "kind": kind, "molfile": molfile, "inchi": inchi, "aux": aux, "snon": snon,
                              "crafted": bool(crafted_inchi)})
    return molecules


# --- the identifier, as the forward road builds it -------------------------

def compose(roles, equilibrium):
    """roles: three lists (reactants, products, agents) of items with "inchi",
    "aux", "snon" and "id", or None for a component without structure.
    Returns the identifier, the auxiliary line, the direction character and,
    per output position, the items listed and the no-structure count."""
    groups = []
    counts = []
    for items in roles:
        listed = [item for item in items if item is not None]
        # Byte order of the whole InChI; equal ones keep their list order.
        listed.sort(key=lambda item: item["inchi"].encode())
        groups.append(listed)
        counts.append(sum(1 for item in items if item is None))
    texts = ["!".join(item["inchi"][len("InChI=1S/"):] for item in group) for group in groups]
    auxes = ["!".join(item["aux"][len("AuxInfo=1/"):] if item["aux"] else "/" for item in group)
             for group in groups]
    order = [0, 1, 2]
    reversed_ = texts[1].encode() < texts[0].encode()
    if reversed_:
        order = [1, 0, 2]
    written = 1
    for position in range(3):
        if texts[order[position]]:
            written = position + 1
    direction = "=" if equilibrium else ("-" if reversed_ else "+")
    identifier = STD_HEADER + "<>".join(texts[order[i]] for i in range(written)) + "/d" + direction
    if any(counts):
        identifier += "/u" + "-".join(str(counts[order[i]]) for i in range(3))
    auxinfo = AUX_HEADER + "<>".join(auxes[order[i]] for i in range(written))
    return identifier, auxinfo, direction, [groups[order[i]] for i in range(3)], [counts[order[i]] for i in range(3)]


def expected_written(direction, out_groups, out_counts):
    """The stereo-free InChIs that each group of the written file must hold:
    the identifier's first group is written as the reactants unless the
    direction is "-"."""
    positions = {"R": 1 if direction == "-" else 0, "P": 0 if direction == "-" else 1, "A": 2}
    expected = {}
    for role, position in positions.items():
        snons = [item["snon"] for item in out_groups[position]]
        if any(s is None for s in snons):
            return None
        expected[role] = sorted(snons + [NO_STRUCTURE] * out_counts[position])
    return expected


# --- files ----------------------------------------------------------------

def rd_file(number, roles):
    lines = ["$RDFILE 1", "$DATM    01/01/2024 00:00:00", "$RFMT", "$RXN", "population reaction %d" % number,
             "      tavelopop", "", "%3d%3d" % (len(roles[0]), len(roles[1]))]
    text = "\n".join(lines) + "\n"
    for molfile in roles[0] + roles[1]:
        text += "$MOL\n" + molfile
    for j, molfile in enumerate(roles[2], 1):
        # Not marked REACTANT or PRODUCT: every agent stays an agent.
        text += "$DTYPE RXN:VARIATION(1):AGENT(%d):MOL(1):MOLSTRUCTURE\n$DATUM $MFMT\n" % j + molfile
    return text


def write_case(folder, number, roles, equilibrium, molecules_by_id):
    """roles: three lists of molecule ids, "-" for a component without structure."""
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(number)
    molfiles = [[molecules_by_id[i]["molfile"] if i != "-" else rng.choice(NO_STRUCTURE_MOLFILES) for i in ids]
                for ids in roles]
    with open(os.path.join(folder, "source.rdf"), "w") as f:
        f.write(rd_file(number, molfiles))
    items = [[molecules_by_id[i] if i != "-" else None for i in ids] for ids in roles]
    case = {"number": number, "roles": roles, "equilibrium": equilibrium}
    if all(item is None or item["inchi"] is not None for group in items for item in group):
        identifier, auxinfo, direction, out_groups, out_counts = compose(items, equilibrium)
        with open(os.path.join(folder, "composed.txt"), "w") as f:
            f.write(identifier + "\n" + auxinfo + "\n")
        case["composed"] = [identifier, auxinfo]
        case["composed_ids"] = [[item["id"] for item in group] for group in out_groups]
        case["expected"] = expected_written(direction, out_groups, out_counts)
    if any(item is not None and item["crafted"] for group in items for item in group):
        open(os.path.join(folder, "compose-only"), "w").close()
    if equilibrium:
        open(os.path.join(folder, "equilibrium"), "w").close()
    with open(os.path.join(folder, "case.json"), "w") as f:
        json.dump(case, f)


def role_sizes(rng):
    sizes = [0 if rng.random() < 0.12 else rng.randint(1, 6) for _ in range(3)]
    if not any(sizes):
        sizes[0] = 1
    return sizes


def prepare(work, seed):
    gen = os.path.join(work, "gen")
    molecules = load_molecules(gen)
    if not molecules or not any(m["inchi"] for m in molecules):
        fail("no molecules, or none with inchi_main's texts, in " + gen)
    by_id = {m["id"]: m for m in molecules}
    rng = random.Random(seed)
    order = [m["id"] for m in molecules]
    rng.shuffle(order)
    cases = os.path.join(work, "cases")
    os.makedirs(cases, exist_ok=True)
    number = 0
    position = 0
    while position < len(order):
        number += 1
        roles = []
        for size in role_sizes(rng):
            roles.append(order[position:position + size])
            position += size
            if rng.random() < 0.05:
                roles[-1] += ["-"] * rng.randint(1, 2)
        write_case(os.path.join(cases, "%05d" % number), number, roles, rng.random() < 0.15, by_id)
    known = os.path.join(work, "known")
    os.makedirs(known, exist_ok=True)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "known_cases.tsv")) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            name, identifier, auxinfo, stereo_free, must = line.rstrip("\n").split("\t")
            folder = os.path.join(known, name)
            os.makedirs(folder)
            open(os.path.join(folder, "compose-only"), "w").close()
            with open(os.path.join(folder, "composed.txt"), "w") as g:
                g.write(identifier + "\n" + (auxinfo + "\n" if auxinfo else ""))
            with open(os.path.join(folder, "case.json"), "w") as g:
                json.dump({"number": name, "roles": [[], [], []], "equilibrium": False,
                           "composed": [identifier, auxinfo], "must_write": must == "written",
                           "expected": {"R": [stereo_free], "P": [], "A": []}}, g)
    with open(os.path.join(work, "molecules.tsv"), "w") as f:
        for m in molecules:
            f.write("\t".join([m["id"], m["gen"], m["kind"], m["inchi"] or "", m["aux"] or "", m["snon"] or ""])
                    + "\n")
    print("prepared %d reactions from %d molecules" % (number, len(molecules)))


# --- judging the runs -----------------------------------------------------

SANITIZER = re.compile(r"Sanitizer|runtime error:|DEADLYSIGNAL")


def read(folder, name, default=None):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return default
    with open(path, errors="replace") as f:
        return f.read()


def run_of(folder, name):
    """(exit code, stdout, stderr) of a run, or None when it did not run."""
    rc = read(folder, name + ".rc")
    if rc is None:
        return None
    return int(rc), read(folder, name + ".out", ""), read(folder, name + ".err", "")


def without_library_leak(rc, err):
    """(exit code, standard error) with a LeakSanitizer report taken out when
    every leak it lists was allocated inside the InChI library (its parser
    loses memory when it fails on an InChI): such a run ended as it would
    without the sanitizer, and the leak is counted apart. Otherwise None."""
    start = err.find("=================================================================\n==")
    if start < 0 or "LeakSanitizer" not in err[start:]:
        return None
    report = err[start:]
    if "AddressSanitizer: " in report.replace("SUMMARY: AddressSanitizer: ", "") or "runtime error:" in err:
        return None
    for block in re.split(r"\n(?=(?:Direct|Indirect) leak of )", report)[1:]:
        frames = [line for line in block.splitlines() if re.match(r"\s+#\d+ ", line)]
        if len(frames) < 2 or not all("libinchi.so" in frame for frame in frames[1:]):
            return None
    return (2 if rc == 1 else rc), err[:start].rstrip("\n") + "\n"


def crash_kind(rc, err):
    """None for an orderly exit (0 or 2 without sanitizer output), else what happened."""
    if "LeakSanitizer" in err:
        return "memory leak"
    if "AddressSanitizer" in err:
        match = re.search(r"AddressSanitizer: ([\w-]+)", err)
        return "ASan " + (match.group(1) if match else "report")
    if "runtime error:" in err:
        return "UBSan runtime error"
    if rc > 128 or rc < 0:
        return "signal %d" % ((rc - 128) if rc > 128 else -rc)
    if rc not in (0, 2):
        return "exit %d" % rc
    return None


def read_helper(text):
    """Roles -> list of (InChI, AuxInfo, stereo-free InChI) from the helper's
    output on one file, or the error text."""
    roles = {"R": [], "P": [], "A": []}
    if text is None or "\nEND" not in "\n" + text:
        return "helper did not finish (crash?)"
    for line in text.splitlines():
        if line.startswith("ERROR\t"):
            return line[len("ERROR\t"):]
        fields = line.split("\t")
        if len(fields) == 4 and fields[0] in roles:
            roles[fields[0]].append(tuple(fields[1:]))
    return roles


def components(identifier):
    """The component texts of an identifier, for showing what differs (the
    judgement compares whole lines)."""
    body = re.sub(r"/d.(/u[0-9-]*)?$", "", identifier[len(STD_HEADER):])
    return collections.Counter(c for group in body.split("<>") for c in group.split("!") if c)


def component_difference(expected, got):
    missing = components(expected) - components(got)
    extra = components(got) - components(expected)
    return "expected %s, got %s" % (" ".join(sorted(missing)) or "-", " ".join(sorted(extra)) or "-")


def short(detail):
    """A detail without the readers' chain of position prefixes."""
    if detail.startswith("refused on read-back: "):
        return "refused on read-back: " + re.sub(r"^.*Reading from '[^']*'(, line \d+)?(, [\w:]+)?: ", "", detail)
    return detail


def failure_shape(status, detail):
    """What a failing run's detail says, with the specifics taken out, to count kinds."""
    if detail.startswith("refused on read-back: "):
        return "refused on read-back: " + shape(short(detail)[len("refused on read-back: "):])
    for phrase in ("reads back as another structure (stereo aside)", "reads back as another identifier",
                   "helper on the written file"):
        if detail.startswith(phrase):
            return phrase
    return shape(detail)[:150]


def shape(message):
    """A refusal message with its numbers and quoted texts taken out, to count kinds."""
    message = re.sub(r"(InChI|AuxInfo)=\S+", r"\1=...", message)
    message = re.sub(r"'[^']*'", "'...'", message)
    message = re.sub(r'"[^"]*"', '"..."', message)
    message = re.sub(r"(?<!\w)[-+]?\d+(\.\d+)?(e[-+]?\d+)?(?!\w)", "N", message)
    return message.strip()


def judge_case(folder):
    """What happened to one reaction: the identifier's origin and, per road,
    ("read back" | "refused" | "read-back failure" | "unclear refusal" |
    "crash", detail)."""
    case = json.loads(read(folder, "case.json"))
    result = {"folder": folder, "case": case, "from": (read(folder, "identifier.from") or "none\n").strip(),
              "roads": {}, "notes": [], "texts": {}}
    judge_source(folder, case, result)
    if result["from"] == "none":
        return result
    identifier_lines = read(folder, "identifier.txt", "").split("\n")
    expected = expected_stereo_free(folder, case, result, identifier_lines)
    for road in ("with", "without"):
        run = run_of(folder, road)
        if run is not None:
            result["roads"][road] = judge_road(folder, road, run, case, identifier_lines[0], expected, result)
    return result


def judge_source(folder, case, result):
    """The forward road on the source file: whether it crashed or read it,
    and for a composed identifier whether its lines are the forward road's."""
    fwd = run_of(folder, "fwd")
    if fwd is None:
        return
    result["source_crash"] = crash_kind(fwd[0], fwd[2])
    result["forward_ok"] = fwd[0] == 0 and result["source_crash"] is None
    if fwd[0] == 0 and "composed" in case:
        compare_composition(case, fwd[1].split("\n") + [""], result)


def compare_composition(case, lines, result):
    """The composed lines against the forward road's, and where the
    identifiers agree, each AuxInfo piece against its counterpart."""
    result["composition_agrees"] = [lines[0] == case["composed"][0], lines[1] == case["composed"][1]]
    if lines[0] != case["composed"][0]:
        return
    # Same identifier, so the same order: piece k is the k-th listed molecule.
    ids = [i for group in case["composed_ids"] for i in group]
    ours = [p for g in case["composed"][1][len(AUX_HEADER):].split("<>") for p in g.split("!") if g]
    theirs = [p for g in lines[1][len(AUX_HEADER):].split("<>") for p in g.split("!") if g]
    if len(ours) == len(ids) == len(theirs):
        result["aux_pieces"] = [(i, a == b) for i, a, b in zip(ids, ours, theirs)]


def expected_stereo_free(folder, case, result, identifier_lines):
    """Per role the sorted stereo-free InChIs that the file written without
    the auxiliary line must hold, or None when they are not known. For an
    identifier of the forward road they come from the helper's texts of the
    source file, whose composition must give the identifier again."""
    if result["from"] != "forward":
        return case.get("expected")
    helper = read_helper(read(folder, "src.out"))
    if isinstance(helper, str):
        result["notes"].append("helper on source: " + helper)
        return None
    items = [[None if t[0] == NO_STRUCTURE else {"inchi": t[0], "aux": t[1], "snon": t[2], "id": None}
              for t in helper[role]] for role in "RPA"]
    # The source file lists each role's molecules in the case's order.
    for ids, role in zip(case["roles"], "RPA"):
        for molecule_id, t in zip(ids, helper[role]):
            if molecule_id != "-":
                result["texts"][molecule_id] = {"inchi": t[0], "aux": t[1], "snon": t[2]}
    direction = re.search(r"/d(.)(/u[0-9-]*)?$", identifier_lines[0])
    direction = direction.group(1) if direction else "?"
    composed, aux, _, out_groups, out_counts = compose(items, direction == "=")
    if [composed, aux] != identifier_lines[:2]:
        result["notes"].append("composition from the helper's texts differs from the forward road")
        return None
    return expected_written(direction, out_groups, out_counts)


def judge_road(folder, road, run, case, identifier, expected, result):
    """(status, detail) of one run of the reverse road; a leak of the InChI
    library alone is noted in the result and does not count."""
    rc, _, err = run
    stripped = without_library_leak(rc, err)
    if stripped is not None:
        rc, err = stripped
        result.setdefault("library_leaks", []).append(road)
    return judge_exit(rc, err, case) or judge_written(folder, road, identifier, expected)


def judge_exit(rc, err, case):
    """(status, detail) of a run that crashed or refused, or wrote with
    something on standard error; None for a clean exit 0."""
    crash = crash_kind(rc, err)
    if crash:
        return ("crash", crash)
    if rc == 2:
        lines = err.split("\n")
        if len(lines) == 2 and lines[1] == "" and lines[0].startswith("ERROR: "):
            return ("wrongly refused" if case.get("must_write") else "refused", lines[0][len("ERROR: "):])
        return ("unclear refusal", err.strip()[:300] or "(nothing on standard error)")
    if err:
        return ("unclear refusal", "exit 0 with standard error: " + err.strip()[:300])
    return None


def judge_written(folder, road, identifier, expected):
    """(status, detail) of a file written: the forward road must read it
    back, with the auxiliary line as the same identifier, without it as the
    same structures stereo aside."""
    back = run_of(folder, road + ".back")
    crash = crash_kind(back[0], back[2])
    if crash:
        return ("crash", "on read-back: " + crash)
    if back[0] != 0:
        return ("read-back failure", "refused on read-back: " + back[2].strip()[:300])
    got = back[1].split("\n")[0]
    if road == "with":
        if got == identifier:
            return ("read back", "")
        return ("read-back failure", "reads back as another identifier: " + component_difference(identifier, got)
                + "; whole: " + got)
    helper = read_helper(read(folder, "without.helper.out"))
    if isinstance(helper, str):
        return ("read-back failure", "helper on the written file: " + helper)
    if expected is None:
        return ("unchecked", "no stereo-free InChIs for the source")
    differences = stereo_free_differences(expected, helper)
    if differences:
        return ("read-back failure", "reads back as another structure (stereo aside): " + "; ".join(differences)
                + " (reads back as " + got + ")")
    return ("read back", "")


def stereo_free_differences(expected, helper):
    """Per role, the stereo-free InChIs expected but not written and those
    written but not expected."""
    differences = []
    for role in "RPA":
        written = sorted(t[2] for t in helper[role])
        if written != expected[role]:
            missing = collections.Counter(expected[role]) - collections.Counter(written)
            extra = collections.Counter(written) - collections.Counter(expected[role])
            differences.append("%s: expected %s, written %s" % (role, " ".join(sorted(missing)) or "-",
                                                                 " ".join(sorted(extra)) or "-"))
    return differences


FAILING = ("read-back failure", "unclear refusal", "crash", "wrongly refused")


def judge_all(work, sub="cases"):
    base = os.path.join(work, sub)
    if not os.path.isdir(base):
        return []
    return [judge_case(os.path.join(base, name)) for name in sorted(os.listdir(base))]


def isolate(work):
    """One-component cases for molecules of failing reactions, each with its
    own texts in its own role, so that the report can name the molecules that
    fail on their own. Up to ISOLATE_MAX molecules: first every molecule of a
    failing reaction without edge forms (a fault on plausible molecules), then
    the edge forms of the other failing reactions, then their other molecules,
    smaller reactions first."""
    by_id = {}
    with open(os.path.join(work, "molecules.tsv")) as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            by_id[fields[0]] = {"id": fields[0], "gen": fields[1], "kind": fields[2], "inchi": fields[3] or None,
                                "aux": fields[4] or None, "snon": fields[5] or None}
    base = os.path.join(work, "isolated")
    shutil.rmtree(base, ignore_errors=True)
    os.makedirs(base)
    limit = int(os.environ.get("ISOLATE_MAX", MAX_ISOLATED))
    failing = [r for r in judge_all(work) if any(status in FAILING for status, _ in r["roads"].values())]
    failing.sort(key=lambda r: sum(len(ids) for ids in r["case"]["roles"]))

    def members(result):
        return [(role, m) for role, ids in enumerate(result["case"]["roles"]) for m in ids if m != "-"]

    def has_edge(result):
        return any(by_id[m]["kind"] not in PLAIN for _, m in members(result))

    plain_only = [(r, role, m) for r in failing if not has_edge(r) for role, m in members(r)]
    edges = [(r, role, m) for r in failing if has_edge(r) for role, m in members(r) if by_id[m]["kind"] not in PLAIN]
    others = [(r, role, m) for r in failing if has_edge(r) for role, m in members(r) if by_id[m]["kind"] in PLAIN]
    seen = set()
    for result, role, molecule_id in plain_only + edges + others:
        if len(seen) >= limit:
            break
        if molecule_id in seen:
            continue
        seen.add(molecule_id)
        # The texts that the failing identifier was made of.
        molecule = result["texts"].get(molecule_id) if result["from"] == "forward" else by_id[molecule_id]
        if molecule is None or molecule["inchi"] is None:
            continue
        molecule = dict(molecule, id=molecule_id)
        roles = [[], [], []]
        roles[role] = [molecule]
        identifier, auxinfo, direction, out_groups, out_counts = compose(roles, False)
        folder = os.path.join(base, molecule_id)
        os.makedirs(folder)
        open(os.path.join(folder, "compose-only"), "w").close()
        with open(os.path.join(folder, "composed.txt"), "w") as f:
            f.write(identifier + "\n" + auxinfo + "\n")
        case = {"number": molecule_id, "roles": [[molecule_id] if r == role else [] for r in range(3)],
                "equilibrium": False, "composed": [identifier, auxinfo],
                "expected": expected_written(direction, out_groups, out_counts)}
        with open(os.path.join(folder, "case.json"), "w") as f:
            json.dump(case, f)
    print("isolated %d of the %d molecules of failing reactions" % (
        len(os.listdir(base)), len({m for r in failing for _, m in members(r)})))


# --- the report -----------------------------------------------------------

def figure(n):
    return "{:,}".format(n)


def report(work, seconds, keep_all):
    molecules, kinds = read_molecules(work)
    results = judge_all(work)
    if not results:
        fail("no reactions judged in " + work)
    isolated = {r["case"]["number"]: r for r in judge_all(work, "isolated")}
    out = population_lines(molecules, kinds, results) + identifier_lines(results, kinds)
    failures, lines, bad = road_lines(results)
    out += lines
    lines, failure_lines = culprit_lines(failures, kinds, isolated)
    out += lines
    source_crashes = [r for r in results if r.get("source_crash")]
    failure_lines += [failure_line(os.path.basename(r["folder"]), "source", "source crash", r["source_crash"], "-",
                                   "tavelo_cmdline %s/source.rdf" % r["folder"]) for r in source_crashes]
    lines, known_failures = known_case_lines(work)
    out += lines
    failure_lines += known_failures
    bad += len(known_failures)
    with open(os.path.join(work, "failures.tsv"), "w") as f:
        f.write("case\troad\tstatus\tdetail\tmolecules failing alone\treplay\n")
        for line in failure_lines:
            f.write(line + "\n")
    out.append("time %d s; failing cases listed in %s" % (seconds, os.path.join(work, "failures.tsv")))
    if not keep_all:
        keep = {r["folder"] for r, _, _, _ in failures} | {r["folder"] for r in source_crashes} \
            | {r["folder"] for r in results if r["notes"]}
        remove_passed_cases(results + list(isolated.values()), keep)
    print("\n".join(out))
    return 1 if bad else 0


def read_molecules(work):
    """The molecules per generator, and each molecule's kind."""
    molecules = collections.Counter()
    kinds = {}
    with open(os.path.join(work, "molecules.tsv")) as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            molecules[fields[1]] += 1
            kinds[fields[0]] = fields[2]
    return molecules, kinds


def population_lines(molecules, kinds, results):
    """The molecules by generator and edge form, and the reactions' shape."""
    total = sum(molecules.values())
    edge_kinds = collections.Counter(k for k in kinds.values() if k not in PLAIN)
    sizes = [[len(ids) for ids in r["case"]["roles"]] for r in results]
    return [
        "molecules %s (generate.py %s, generate_edges.py %s; edge forms %s: %s)" % (
            figure(total), figure(molecules["pop"]), figure(molecules["edges"]), figure(sum(edge_kinds.values())),
            ", ".join("%s %d" % kv for kv in sorted(edge_kinds.items()))),
        "reactions %s: components per group %.1f/%.1f/%.1f (reactants/products/agents, max %d), "
        "an empty group in %s, with agents %s, equilibria %s, with components without structure %s" % (
            figure(len(results)), *(sum(s[g] for s in sizes) / len(sizes) for g in range(3)),
            max(max(s) for s in sizes), figure(sum(1 for s in sizes if 0 in s)),
            figure(sum(1 for s in sizes if s[2])), figure(sum(1 for r in results if r["case"]["equilibrium"])),
            figure(sum(1 for r in results if "-" in sum(r["case"]["roles"], [])))),
    ]


def identifier_lines(results, kinds):
    """Where the identifiers came from, how the composed ones agree with the
    forward road, and the harness's notes."""
    origin = collections.Counter(r["from"] for r in results)
    ran_forward = [r for r in results if "forward_ok" in r]
    agreeing = [r["composition_agrees"] for r in results if "composition_agrees" in r]
    pieces = collections.defaultdict(lambda: [0, 0])
    for r in results:
        for molecule_id, equal in r.get("aux_pieces", []):
            pieces[kinds[molecule_id]][0] += equal
            pieces[kinds[molecule_id]][1] += 1
    lines = [
        "identifiers: from the forward road %s; composed from inchi_main's or crafted texts %s (the forward road "
        "refused %s reactions, %s hold crafted texts and skip it); none %s (a molecule that only the forward "
        "road reads beside one that it refuses)" % (
            figure(origin["forward"]), figure(origin["composed"]),
            figure(sum(1 for r in ran_forward if not r["forward_ok"])),
            figure(sum(1 for r in results if "forward_ok" not in r)), figure(origin["none"])),
        "composition check against the forward road: identifier equal in %s of %s, auxiliary line in %s" % (
            figure(sum(1 for a in agreeing if a[0])), figure(len(agreeing)), figure(sum(1 for a in agreeing if a[1]))),
        "  AuxInfo pieces equal, by kind: " + ", ".join(
            "%s %s/%s" % (kind, figure(n[0]), figure(n[1])) for kind, n in sorted(pieces.items())),
        "forward road on the source files: crashes %s (not counted below)" % figure(
            sum(1 for r in ran_forward if r.get("source_crash"))),
    ]
    notes = [r for r in results if r["notes"]]
    if notes:
        lines.append("harness notes %s (first: %s: %s)" % (figure(len(notes)), notes[0]["folder"],
                                                           notes[0]["notes"][0]))
    return lines


def road_lines(results):
    """The failing runs as (result, road, status, detail), the figures of
    both roads with the refusals and failures by kind, and the number of
    runs that fail the population."""
    lines = []
    bad = 0
    failures = []
    refusal_kinds = collections.Counter()
    for road, label in (("with", "with the auxiliary line"), ("without", "without it")):
        statuses = collections.Counter()
        for r in results:
            if road in r["roads"]:
                status, detail = r["roads"][road]
                statuses[status] += 1
                if status == "refused":
                    refusal_kinds[(road, shape(detail))] += 1
                if status in FAILING:
                    failures.append((r, road, status, detail))
        lines.append(road_figures(label, statuses))
        bad += statuses["read-back failure"] + statuses["unclear refusal"] + statuses["crash"]
    leaks = collections.Counter(road for r in results for road in r.get("library_leaks", []))
    lines.append("the InChI library's own leaks on runs that ended in one ERROR line (counted apart, not as "
                 "crashes): with the auxiliary line %s, without it %s" % (figure(leaks["with"]),
                                                                          figure(leaks["without"])))
    lines.append("refusals by kind (numbers and quoted texts taken out), top 20:")
    for (road, message), n in refusal_kinds.most_common(20):
        lines.append("  %7s  %-7s %s" % (figure(n), road, message[:200]))
    if failures:
        lines.append("read-back failures, unclear refusals and crashes by kind:")
        for (road, status, message), n in collections.Counter(
                (road, status, failure_shape(status, detail)) for _, road, status, detail in failures).most_common():
            lines.append("  %7s  %-7s %-17s %s" % (figure(n), road, status, message[:200]))
    return failures, lines, bad


def road_figures(label, statuses):
    runs = sum(statuses.values())
    written = statuses["read back"] + statuses["read-back failure"] + statuses["unchecked"]
    return ("runs %s %s: written %s, read back %s, read-back failures %s, refused %s, unclear refusals %s, "
            "crashes %s%s" % (label, figure(runs), figure(written), figure(statuses["read back"]),
                              figure(statuses["read-back failure"]), figure(statuses["refused"]),
                              figure(statuses["unclear refusal"]), figure(statuses["crash"]),
                              ", unchecked %s" % figure(statuses["unchecked"]) if statuses["unchecked"] else ""))


def failing_alone(result, road, status, isolated):
    """The molecules of a failing run that fail the same way on their own."""
    alone = []
    for ids in result["case"]["roles"]:
        for molecule_id in ids:
            iso = isolated.get(molecule_id)
            # Alone it must fail the same way: a crash is not explained
            # by a molecule that merely fails to read back.
            if iso and iso["roads"].get(road, ("",))[0] == status:
                alone.append(molecule_id)
    return alone


def replay_command(folder, road):
    return "tavelo_cmdline %s/%s" % (folder, "identifier.txt" if road == "with" else "identifier-noaux.txt")


def failure_line(*fields):
    """A line of failures.tsv; the detail (fourth field) without tabs, cut at 2,000 characters."""
    fields = list(fields)
    fields[3] = fields[3].replace("\t", " ")[:2000]
    return "\t".join(fields)


def culprit_lines(failures, kinds, isolated):
    """The molecules that fail on their own, by kind, and a failures.tsv
    line per failing run."""
    culprits = collections.Counter()
    explained = plain_only = plain_explained = 0
    failure_lines = []
    for r, road, status, detail in failures:
        plain = all(kinds[m] in PLAIN for ids in r["case"]["roles"] for m in ids if m != "-")
        plain_only += plain
        alone = failing_alone(r, road, status, isolated)
        if alone:
            explained += 1
            plain_explained += plain
        for molecule_id in alone:
            culprits[(road, status, kinds[molecule_id])] += 1
        failure_lines.append(failure_line(os.path.basename(r["folder"]), road, status, detail,
                                          ",".join("%s(%s)" % (m, kinds[m]) for m in alone) or "-",
                                          replay_command(r["folder"], road)))
    if not failures:
        return [], failure_lines
    fail_alone = sum(1 for iso in isolated.values() if any(st in FAILING for st, _ in iso["roads"].values()))
    lines = ["failing runs %s, %s of them in reactions without edge forms. Molecules of failing reactions run on "
             "their own: %s (ISOLATE_MAX=%d; plain-only reactions first, then edge forms), %s of them fail; one "
             "that fails the same way is in %s failing runs (%s of those without edge forms). Per failing run, "
             "its molecules that fail alone the same way, by kind:" % (
                 figure(len(failures)), figure(plain_only), figure(len(isolated)),
                 int(os.environ.get("ISOLATE_MAX", MAX_ISOLATED)), figure(fail_alone), figure(explained),
                 figure(plain_explained))]
    for (road, status, kind), n in sorted(culprits.items(), key=lambda kv: -kv[1]):
        lines.append("  %7s  %-7s %-17s %s" % (figure(n), road, status, kind))
    return lines, failure_lines


def known_case_lines(work):
    """How each known case ended on each road, and a failures.tsv line for
    each that failed."""
    lines = ["known cases (scripts/population/known_cases.tsv):"]
    failure_lines = []
    for r in judge_all(work, "known"):
        name = r["case"]["number"]
        for road in ("with", "without"):
            if road in r["roads"]:
                status, detail = r["roads"][road]
                lines.append("  %-20s %-7s %-17s %s" % (name, road, status, short(detail)[:150]))
                if status in FAILING:
                    failure_lines.append(failure_line(name, road, status, detail, "-",
                                                      replay_command(r["folder"], road)))
    return lines, failure_lines


def remove_passed_cases(results, keep):
    """Takes out the folders of the cases that passed, but those in keep."""
    for r in results:
        failed = any(status in FAILING for status, _ in r["roads"].values())
        if r["folder"] not in keep and not failed:
            shutil.rmtree(r["folder"], ignore_errors=True)


PLAIN = {"pop", "functional", "salt", "stereo", "isotope"}


def fail(message):
    """The harness's own failure: exit 2, apart from the 1 of failing runs."""
    print("reverse_road.py: " + message, file=sys.stderr)
    sys.exit(2)


def main():
    command, work = sys.argv[1], sys.argv[2]
    try:
        if command == "prepare":
            prepare(work, int(sys.argv[3]))
        elif command == "isolate":
            isolate(work)
        elif command == "report":
            sys.exit(report(work, int(sys.argv[3]), os.environ.get("KEEP_ALL") == "1"))
        else:
            fail("unknown command " + command)
    except (OSError, ValueError, KeyError, IndexError, StopIteration, json.JSONDecodeError) as error:
        import traceback
        traceback.print_exc()
        fail("%s failed: %s" % (command, error))


if __name__ == "__main__":
    main()
