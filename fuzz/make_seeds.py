#!/usr/bin/env python3
"""Writes fuzzing seeds from the population of generated molecules.

    fuzz/make_seeds.py [build-dir]        (default: build)

Molecules come from scripts/population/generate.py with a fixed seed, so the
same seeds come out every time. inchi_main sorts them by what their InChI
and AuxInfo show (isotopes, stereo, charges, radicals, metals, several
components), and the seeds mix them so that every target sees all of it:

  fuzz_molfile         V2000 molfiles as generated, and the same converted to
                       V3000 with CHG=, RAD=, MASS=, VAL= and CFG= keys
  fuzz_rxnfile         RXN files of one to three reactants and products, V2000
                       and V3000 molfiles mixed, placeholder components
  fuzz_rdfile          RD files with agents, two variations, and agents that a
                       keyword names as a reactant or product
  fuzz_forward_road    RXN and RD files as above
  fuzz_reconstruction  identifiers and their auxiliary lines as the tool
                       (BUILD/tavelo_cmdline) writes them for such files, some
                       without the auxiliary line

Every seed goes through its target's replay program (BUILD/fuzz/*_replay) and
the tool once; one that fails there is not written but copied to the
temporary folder and named on standard error, as a finding (exit 1). The files
written are named pop_*; the hand-written seeds beside them stay.
"""
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts", "population"))
from molecule import read_v2000, v3000_atom_keys  # noqa: E402 (found through the path above)

SEEDS = os.path.join(ROOT, "fuzz", "seeds")
GENERATOR = os.path.join(ROOT, "scripts", "population", "generate.py")
MOLECULES = 600
GENERATOR_SEED = 20240601
PICK_SEED = 7
# Small inputs mutate fastest and keep the repository small.
MAX_ATOMS = 16
MAX_SEED_BYTES = 4096
SMALL_ATOMS = 8

METALS = {"Li", "Na", "K", "Mg", "Ca", "Ba", "Zn", "Cu", "Fe", "Co", "Ni", "Pd", "Pt", "Al", "Ag", "Sn", "Mn",
          "Cr", "Hg"}
FEATURES = ["isotope", "stereo", "charge", "radical", "metal", "several", "3d", "0d"]


class PopulationMolecule:
    """A generated molecule: its molfile text and structure, its InChI and
    AuxInfo, and the features they show."""

    def __init__(self, number, molfile, inchi, auxinfo):
        self.number = number
        self.molfile = molfile  # V2000, up to and with "M  END"
        self.structure = read_v2000(molfile)
        self.inchi = inchi
        self.auxinfo = auxinfo
        self.atoms = len(self.structure.atoms)
        self.features = set()
        layers = inchi.split("/")[2:]
        if any(layer.startswith("i") for layer in layers):
            self.features.add("isotope")
        if any(layer[:1] in ("t", "b") for layer in layers):
            self.features.add("stereo")
        if any(layer[:1] in ("q", "p") for layer in layers):
            self.features.add("charge")
        atoms_layer = re.search(r"/rA:([^/]*)", auxinfo)
        if atoms_layer and re.search(r"\.[123]", atoms_layer.group(1)):
            self.features.add("radical")
        if set(re.findall(r"[A-Z][a-z]?", inchi.split("/")[1])) & METALS:
            self.features.add("metal")
        if "." in inchi.split("/")[1]:
            self.features.add("several")
        if "3D" in molfile.split("\n")[1]:
            self.features.add("3d")
        elif all(atom["x"] == 0 and atom["y"] == 0 for atom in self.structure.atoms):
            self.features.add("0d")


def population(work):
    sdf = os.path.join(work, "m.sdf")
    with open(sdf, "w") as out:
        subprocess.run([sys.executable, GENERATOR, str(MOLECULES), str(GENERATOR_SEED)], stdout=out, check=True)
    names = [os.path.join(work, n) for n in ("m.txt", "m.log", "m.prb")]
    subprocess.run(["inchi_main", sdf] + names, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    records = open(sdf).read().split("$$$$\n")
    inchis = {}
    current = None
    for line in open(names[0]).read().splitlines():
        if line.startswith("Structure: "):
            current = int(line.split()[1])
        elif line.startswith("InChI="):
            inchis[current] = [line, None]
        elif line.startswith("AuxInfo=") and current in inchis:
            inchis[current][1] = line
    molecules = []
    for number, record in enumerate(records, 1):
        if number in inchis and inchis[number][1]:
            molecule = PopulationMolecule(number, record.rstrip("\n"), *inchis[number])
            if 0 < molecule.atoms <= MAX_ATOMS:
                molecules.append(molecule)
    return molecules


class Picker:
    """Draws molecules so that each feature keeps coming round."""

    def __init__(self, molecules):
        self.rng = random.Random(PICK_SEED)
        self.by_feature = {f: [m for m in molecules if f in m.features] for f in FEATURES}
        self.plain = [m for m in molecules if not m.features - {"3d", "0d"}]
        self.turn = 0

    def feature(self):
        feature = FEATURES[self.turn % len(FEATURES)]
        self.turn += 1
        return feature

    def pick(self, max_atoms=MAX_ATOMS):
        pool = self.by_feature[self.feature()]
        if self.rng.random() < 0.25:
            pool = self.plain
        return self.rng.choice([m for m in pool if m.atoms <= max_atoms] or self.plain)

    def some(self, low, high, max_atoms=MAX_ATOMS):
        return [self.pick(max_atoms) for _ in range(self.rng.randint(low, high))]


# ---- V3000

def v3000(molecule, rng):
    """The molecule as a V3000 molfile: charges, radicals and masses as keys,
    a valence key on some atoms, wedges as CFG=, now and then a collection."""
    mol = molecule.structure
    bond_lines = []
    for j, (a, b, order, stereo) in enumerate(mol.bonds, 1):
        cfg = {1: " CFG=1", 6: " CFG=3", 4: " CFG=2"}.get(stereo, "")
        bond_lines.append("M  V30 %d %d %d %d%s" % (j, order, a + 1, b + 1, cfg))
    atom_lines = []
    for i, atom in enumerate(mol.atoms, 1):
        keys = v3000_atom_keys(atom)
        # VAL= the bonds it has: no implicit hydrogen; -1 for none at all.
        if rng.random() < 0.2:
            keys += " VAL=%d" % (mol.used_valence(i - 1) or -1)
        atom_lines.append("M  V30 %d %s %.4f %.4f %.4f 0%s"
                          % (i, atom["symbol"], atom["x"], atom["y"], atom["z"], keys))
    lines = molecule.molfile.split("\n")
    atoms, bonds = len(mol.atoms), len(mol.bonds)
    out = [lines[0], lines[1], lines[2], "  0  0  0     0  %d            999 V3000" % mol.chiral,
           "M  V30 BEGIN CTAB", "M  V30 COUNTS %d %d 0 0 %d" % (atoms, bonds, mol.chiral), "M  V30 BEGIN ATOM"]
    out += atom_lines + ["M  V30 END ATOM"]
    if bonds:
        out += ["M  V30 BEGIN BOND"] + bond_lines + ["M  V30 END BOND"]
    if rng.random() < 0.2:
        out += ["M  V30 BEGIN COLLECTION", "M  V30 MDLV30/HILITE ATOMS=(1 1)", "M  V30 END COLLECTION"]
    out += ["M  V30 END CTAB", "M  END"]
    return "\n".join(out)


# ---- Reaction files

PLACEHOLDERS = [
    "placeholder\n  tavelopop\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 R#  0  0  0  0  0  0  0  0  0  0  0  0\nM  END",
    "empty\n  tavelopop\n\n  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END",
]


def component_text(component, rng):
    if isinstance(component, str):
        return component
    return v3000(component, rng) if rng.random() < 0.3 else component.molfile


def components(picker, low, high, max_atoms):
    chosen = picker.some(low, high, max_atoms)
    if picker.rng.random() < 0.12:
        chosen.append(picker.rng.choice(PLACEHOLDERS))
    return chosen


def rxn(reactants, products, rng, title):
    out = ["$RXN", title, "      tavelopop", "", "%3d%3d" % (len(reactants), len(products))]
    for component in reactants + products:
        out += ["$MOL", component_text(component, rng)]
    return "\n".join(out) + "\n"


def rdfile(reactants, products, agents, rng, title):
    """An RD file of one record. Agents come in data fields of variation 1,
    some named as a reactant or product; a second variation, which is not
    read, follows now and then."""
    out = ["$RDFILE 1", "$DATM    06/01/2024 12:00:00", "$RFMT $RIREG %d" % rng.randint(1, 999),
           rxn(reactants, products, rng, title).rstrip("\n")]
    fields = [("SOLVENT", agent) for agent in agents]
    if reactants and rng.random() < 0.3:
        fields.append(("REACTANT", rng.choice(reactants)))
    if products and rng.random() < 0.2:
        fields.append(("PRODUCT", rng.choice(products)))
    rng.shuffle(fields)
    for k, (role, component) in enumerate(fields, 1):
        out += ["$DTYPE RXN:VARIATION(1):%s(%d):MOL(1):MOLSTRUCTURE" % (role, k), "$DATUM $MFMT",
                component_text(component, rng)]
    if rng.random() < 0.2:
        out += ["$DTYPE RXN:VARIATION(2):CATALYST(1):MOL(1):MOLSTRUCTURE", "$DATUM $MFMT", PLACEHOLDERS[0]]
    out += ["$DTYPE RXN:VARIATION(1):YIELD", "$DATUM 42"]
    return "\n".join(out) + "\n"


def reaction_file(picker, as_rd, title, most=3, max_atoms=MAX_ATOMS):
    """Up to most components in each role, of at most max_atoms atoms."""
    rng = picker.rng
    reactants = components(picker, 1, most, max_atoms)
    products = components(picker, 1, most, max_atoms)
    if as_rd:
        return rdfile(reactants, products, picker.some(1, most, max_atoms), rng, title), ".rdf"
    return rxn(reactants, products, rng, title), ".rxn"


# ---- Writing and checking

def run_tool(tool, path, options=()):
    """The tool's exit code and output; a negative code is the signal that ended it."""
    run = subprocess.run([tool, path] + list(options), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         timeout=60)
    return run.returncode, run.stdout.decode("latin-1")


class Writer:
    def __init__(self, build, work):
        self.build = build
        self.tool = os.path.join(build, "tavelo_cmdline")
        self.work = work
        self.findings = []

    def candidate(self, name, text):
        path = os.path.join(self.work, name)
        with open(path, "w", newline="") as out:
            out.write(text)
        return path

    def report(self, path, what):
        kept = os.path.join(tempfile.gettempdir(), "make_seeds_finding_%d_%s" % (len(self.findings),
                                                                                os.path.basename(path)))
        shutil.copy(path, kept)
        self.findings.append("%s on %s" % (what, kept))

    def keep(self, target, name, text):
        """Writes the seed unless it is too big, or the target's replay
        program or the tool dies on it."""
        if len(text.encode()) > MAX_SEED_BYTES:
            return False
        path = self.candidate(name, text)
        replay = subprocess.run([os.path.join(self.build, "fuzz", target + "_replay"), path],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        if replay.returncode != 0:
            self.report(path, "%s_replay exits with %d" % (target, replay.returncode))
            return False
        code, _ = run_tool(self.tool, path)
        if code < 0:
            self.report(path, "the tool dies from signal %d" % -code)
            return False
        shutil.copy(path, os.path.join(SEEDS, target, name))
        return True


def fill(count, make):
    made = 0
    attempt = 0
    while made < count and attempt < count * 10:
        attempt += 1
        if make(made + 1):
            made += 1


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    tool = os.path.join(build, "tavelo_cmdline")
    if not os.access(tool, os.X_OK) or not os.access(os.path.join(build, "fuzz", "fuzz_molfile_replay"), os.X_OK):
        sys.exit("make_seeds.py: no tool or replay programs in %s; build it first" % build)
    work = tempfile.mkdtemp()
    try:
        molecules = population(work)
        picker = Picker(molecules)
        rng = picker.rng
        writer = Writer(build, work)
        targets = ["fuzz_molfile", "fuzz_rxnfile", "fuzz_rdfile", "fuzz_forward_road", "fuzz_reconstruction"]
        for target in targets:
            folder = os.path.join(SEEDS, target)
            os.makedirs(folder, exist_ok=True)
            for name in os.listdir(folder):
                if name.startswith("pop_"):
                    os.remove(os.path.join(folder, name))

        def molfile_seed(k):
            molecule = picker.pick()
            if k % 3 == 0:
                return writer.keep("fuzz_molfile", "pop_%02d_v3000.mol" % k, v3000(molecule, rng) + "\n")
            return writer.keep("fuzz_molfile", "pop_%02d_v2000.mol" % k, molecule.molfile + "\n")

        def rxn_seed(k):
            text, suffix = reaction_file(picker, False, "population reaction %d" % k)
            if k % 8 == 0:
                text = text.replace("\n", "\r\n")
            return writer.keep("fuzz_rxnfile", "pop_%02d%s" % (k, suffix), text)

        def rd_seed(k):
            text, suffix = reaction_file(picker, True, "population record %d" % k)
            return writer.keep("fuzz_rdfile", "pop_%02d%s" % (k, suffix), text)

        def road_seed(k):
            text, suffix = reaction_file(picker, k % 2 == 0, "population reaction %d" % k)
            return writer.keep("fuzz_forward_road", "pop_%02d%s" % (k, suffix), text)

        # Identifiers of reactions, read as equilibria now and then, and of
        # RD records for agents; a quarter without the auxiliary line. Most
        # are short: the fuzzer then spends more of its mutations inside the
        # layers of a component that is rebuilt.
        def identifier_seed(k):
            most, max_atoms = (3, MAX_ATOMS) if k % 4 == 1 else (2, SMALL_ATOMS)
            text, suffix = reaction_file(picker, k % 3 == 0, "population reaction %d" % k, most, max_atoms)
            source = writer.candidate("identifier_%02d%s" % (k, suffix), text)
            options = ["/force-equilibrium"] if k % 5 == 0 else []
            code, output = run_tool(tool, source, options)
            if code != 0:
                if code < 0:
                    writer.report(source, "the tool dies from signal %d" % -code)
                return False
            identifier, auxinfo = output.split("\n")[:2]
            seed = identifier + "\n" if k % 4 == 0 else identifier + "\n" + auxinfo + "\n"
            return writer.keep("fuzz_reconstruction", "pop_%02d.tavelo" % k, seed)

        fill(42, molfile_seed)
        fill(40, rxn_seed)
        fill(36, rd_seed)
        fill(40, road_seed)
        fill(56, identifier_seed)
    finally:
        shutil.rmtree(work)
    for target in targets:
        folder = os.path.join(SEEDS, target)
        print("%-22s %3d seeds" % (target, len(os.listdir(folder))))
    for finding in writer.findings:
        print("make_seeds.py: not kept as a seed: " + finding, file=sys.stderr)
    if writer.findings:
        sys.exit(1)


if __name__ == "__main__":
    main()
