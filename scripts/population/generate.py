#!/usr/bin/env python3
"""Writes random molecules as a V2000 SD file, for checking that every InChI
and AuxInfo the InChI library writes converts back.

    generate.py COUNT SEED > molecules.sdf

The molecules are meant to be plausible enough for inchi_main: valences kept,
halogens terminal, small charges, metals as ions or with one bond. They mix
isotopes (heavy atoms, explicit H atoms of mass 1, 2 or 3, D and T symbols),
stereo from wedges in 2D and from coordinates in 3D, 0D molecules (all
coordinates zero), several components, radicals, and rings of up to a few
hundred atoms, never more than 1023 atoms.
"""
import math
import random
import sys

from molecule import Molecule, property_lines

MAX_ATOMS = 1023

# Element: (usual valence, isotope masses to pick from).
ORGANIC = {
    "C": (4, [11, 12, 13, 14]),
    "N": (3, [14, 15]),
    "O": (2, [16, 17, 18]),
    "S": (2, [32, 33, 34, 35]),
    "P": (3, [31, 32]),
    "Si": (4, [28, 29, 30]),
    "B": (3, [10, 11]),
    "Se": (2, [77, 80]),
}
HALOGENS = {"F": [18, 19], "Cl": [35, 36, 37], "Br": [79, 81], "I": [125, 127, 131]}
# Metal: charges it takes as an ion.
METALS = {
    "Li": [1], "Na": [1], "K": [1], "Mg": [2], "Ca": [2], "Ba": [2], "Zn": [2], "Cu": [1, 2],
    "Fe": [2, 3], "Co": [2, 3], "Ni": [2], "Pd": [2], "Pt": [2, 4], "Al": [3], "Ag": [1], "Sn": [2, 4],
    "Mn": [2], "Cr": [3], "Hg": [2],
}
ORGANIC_WEIGHTS = [("C", 75), ("N", 10), ("O", 10), ("S", 3), ("P", 0.5), ("Si", 0.5), ("B", 0.5), ("Se", 0.5)]


def pick(weights, rng):
    total = sum(weight for _, weight in weights)
    value = rng.uniform(0, total)
    for item, weight in weights:
        value -= weight
        if value <= 0:
            return item
    return weights[-1][0]


def valence(atom):
    symbol = atom["symbol"]
    if symbol in ORGANIC:
        base = ORGANIC[symbol][0]
    elif symbol in HALOGENS or symbol in ("H", "D", "T"):
        base = 1
    else:
        base = 0
    if symbol == "N" and atom["charge"] == 1:
        base = 4
    if symbol == "O" and atom["charge"] == -1:
        base = 1
    if symbol == "C" and atom["charge"] != 0:
        base = 3
    return base - (1 if atom["radical"] else 0)


def has_room(mol, atom):
    """Whether the atom's bonds leave some of its usual valence."""
    return mol.used_valence(atom) < valence(mol.atoms[atom])


def organic_component(mol, rng, size):
    """A random tree of heavy atoms with ring closures, one big ring now and then."""
    first = len(mol.atoms)
    for i in range(size):
        symbol = pick(ORGANIC_WEIGHTS, rng)
        atom = mol.add_atom(symbol)
        if rng.random() < 0.03 and symbol == "N":
            mol.atoms[atom]["charge"] = 1
        elif rng.random() < 0.03 and symbol == "O":
            mol.atoms[atom]["charge"] = -1
        elif rng.random() < 0.01 and symbol == "C":
            mol.atoms[atom]["radical"] = 2
        if i == 0:
            continue
        # Attach to an earlier atom with a free valence, preferring recent ones
        # so that chains form.
        for _ in range(20):
            parent = first + max(0, i - 1 - int(rng.expovariate(0.3)))
            if parent < first + i and has_room(mol, parent):
                break
        else:
            parent = None
            for candidate in range(first, first + i):
                if has_room(mol, candidate):
                    parent = candidate
                    break
        if parent is None or valence(mol.atoms[atom]) < 1:
            mol.atoms[atom].update(symbol="C", charge=0, radical=0)
            if parent is None:
                # No free valence left: start a new fragment (one more component).
                continue
        mol.add_bond(parent, atom)
    atoms = list(range(first, len(mol.atoms)))
    # Ring closures; a big ring closes the chain end to end.
    closures = rng.choice([0, 0, 1, 1, 2, 3]) if size > 4 else 0
    if size >= 30 and rng.random() < 0.3:
        closures += 1
        a, b = atoms[0], atoms[-1]
        if has_room(mol, a) and has_room(mol, b) and not bonded(mol, a, b):
            mol.add_bond(a, b)
    for _ in range(closures * 3):
        if closures == 0:
            break
        a, b = rng.sample(atoms, 2)
        if bonded(mol, a, b) or not has_room(mol, a) or not has_room(mol, b):
            continue
        mol.add_bond(a, b)
        closures -= 1
    # Double and triple bonds where both ends have room.
    for bond in mol.bonds:
        if bond[0] < first:
            continue
        a, b = bond[0], bond[1]
        room = min(valence(mol.atoms[a]) - mol.used_valence(a), valence(mol.atoms[b]) - mol.used_valence(b))
        if room >= 1 and rng.random() < 0.25:
            mol.raise_order(bond)
            if room >= 2 and rng.random() < 0.1:
                mol.raise_order(bond)
    # Halogens on free valences.
    for atom in atoms:
        if has_room(mol, atom) and rng.random() < 0.1:
            halogen = rng.choice(list(HALOGENS))
            h = mol.add_atom(halogen)
            if rng.random() < 0.1:
                mol.atoms[h]["mass"] = rng.choice(HALOGENS[halogen])
            mol.add_bond(atom, h)
    return atoms


def bonded(mol, a, b):
    return any((bond[0] == a and bond[1] == b) or (bond[0] == b and bond[1] == a) for bond in mol.bonds)


def stereo_centre_component(mol, rng):
    """A carbon with four different-ish substituents, hydrogen isotopes among
    them, so that stereo shows up only through isotopes now and then."""
    centre = mol.add_atom("C")
    if rng.random() < 0.2:
        mol.atoms[centre]["mass"] = 13
    choices = ["H", "D", "T", "H1", "F", "Cl", "Br", "C", "C13", "O", "N"]
    for _ in range(rng.choice([3, 4, 4])):
        sub = rng.choice(choices)
        if sub in ("H", "D", "T", "H1"):
            if sub == "H1":
                atom = mol.add_atom("H", mass=1)
            elif sub == "H" and rng.random() < 0.5:
                atom = mol.add_atom("H", mass=rng.choice([2, 3]))
            else:
                atom = mol.add_atom(sub)
        elif sub == "C13":
            atom = mol.add_atom("C", mass=13)
        else:
            atom = mol.add_atom(sub)
        mol.add_bond(centre, atom)
    return [centre]


def double_bond_component(mol, rng):
    """X(Y)C=C(Z)W with hydrogen isotopes as substituents."""
    a = mol.add_atom("C")
    b = mol.add_atom("C")
    mol.add_bond(a, b, 2)
    for end in (a, b):
        for _ in range(2):
            sub = rng.choice(["H", "D", "T", "F", "Cl", "C", "skip"])
            if sub == "skip":
                continue
            if sub == "H" and rng.random() < 0.5:
                atom = mol.add_atom("H", mass=rng.choice([1, 2, 3]))
            else:
                atom = mol.add_atom(sub)
            mol.add_bond(end, atom)
    return [a, b]


def add_hydrogens(mol, rng, atoms):
    """Explicit hydrogen atoms, isotopic or plain, on some free valences."""
    for atom in atoms:
        if mol.atoms[atom]["symbol"] not in ORGANIC:
            continue
        free = valence(mol.atoms[atom]) - mol.used_valence(atom)
        for _ in range(max(0, free)):
            r = rng.random()
            if r < 0.05:
                h = mol.add_atom("H")
            elif r < 0.08:
                h = mol.add_atom("H", mass=rng.choice([1, 2, 3]))
            elif r < 0.10:
                h = mol.add_atom(rng.choice(["D", "T"]))
            else:
                continue
            mol.add_bond(atom, h)


def add_isotopes(mol, rng, atoms):
    for atom in atoms:
        symbol = mol.atoms[atom]["symbol"]
        if symbol in ORGANIC and rng.random() < 0.05:
            mol.atoms[atom]["mass"] = rng.choice(ORGANIC[symbol][1])


def metal_component(mol, rng, organic_atoms):
    symbol = rng.choice(list(METALS))
    metal = mol.add_atom(symbol)
    # Bonded to an oxygen or nitrogen with a free valence, or a free ion.
    partners = [a for a in organic_atoms if mol.atoms[a]["symbol"] in ("O", "N", "S")
                and has_room(mol, a)]
    if partners and rng.random() < 0.4:
        mol.add_bond(rng.choice(partners), metal)
    elif rng.random() < 0.7:
        mol.atoms[metal]["charge"] = rng.choice(METALS[symbol])
    if rng.random() < 0.1:
        mol.atoms[metal]["mass"] = {"Li": 6, "Na": 22, "K": 40, "Mg": 25, "Ca": 44, "Fe": 57, "Cu": 65,
                                    "Zn": 67}.get(symbol, 0)


def small_inorganic(mol, rng):
    kind = rng.choice(["water", "ammonia", "chloride", "hydroxide", "h2", "proton", "d2o"])
    if kind == "water":
        mol.add_atom("O")
    elif kind == "ammonia":
        mol.add_atom("N")
    elif kind == "chloride":
        mol.add_atom("Cl", charge=-1)
    elif kind == "hydroxide":
        mol.add_atom("O", charge=-1)
    elif kind == "h2":
        a = mol.add_atom("H", mass=rng.choice([0, 1, 2, 3]))
        b = mol.add_atom(rng.choice(["H", "D", "T"]))
        mol.add_bond(a, b)
    elif kind == "proton":
        mol.add_atom(rng.choice(["H", "D", "T"]), charge=1)
    else:
        o = mol.add_atom("O")
        for _ in range(2):
            mol.add_bond(o, mol.add_atom(rng.choice(["D", "H"])))


def organic_size(rng):
    r = rng.random()
    if r < 0.75:
        return rng.randint(1, 20)
    if r < 0.95:
        return rng.randint(20, 80)
    return rng.randint(80, 400)


def layout(mol, rng, dimension):
    """Coordinates: a random walk along the bonds (2D or 3D), or zeros."""
    if dimension == 0:
        return
    placed = [False] * len(mol.atoms)
    neighbours = [[] for _ in mol.atoms]
    for a, b, _, _ in mol.bonds:
        neighbours[a].append(b)
        neighbours[b].append(a)
    offset = 0.0
    for start in range(len(mol.atoms)):
        if placed[start]:
            continue
        mol.atoms[start].update(x=offset, y=rng.uniform(-1, 1), z=rng.uniform(-1, 1) if dimension == 3 else 0.0)
        placed[start] = True
        stack = [start]
        while stack:
            atom = stack.pop()
            for n in neighbours[atom]:
                if placed[n]:
                    continue
                theta = rng.uniform(0, 2 * math.pi)
                phi = rng.uniform(-1, 1) if dimension == 3 else 0.0
                mol.atoms[n].update(x=mol.atoms[atom]["x"] + 1.5 * math.cos(theta) * math.cos(phi),
                                    y=mol.atoms[atom]["y"] + 1.5 * math.sin(theta) * math.cos(phi),
                                    z=mol.atoms[atom]["z"] + 1.5 * math.sin(phi) if dimension == 3 else 0.0)
                placed[n] = True
                stack.append(n)
        offset = max(a["x"] for a in mol.atoms) + 5.0


def add_wedges(mol, rng, centres):
    """Up or down wedges (narrow end at the centre) on single bonds of
    possible stereo centres."""
    for centre in centres:
        if rng.random() < 0.3:
            continue
        bonds = [bond for bond in mol.bonds if bond[2] == 1 and centre in bond[:2]]
        for bond in rng.sample(bonds, min(len(bonds), rng.choice([1, 1, 2]))):
            if bond[0] != centre:
                bond[0], bond[1] = bond[1], bond[0]
            bond[3] = rng.choice([1, 6, 1, 6, 4])


def molecule(rng):
    mol = Molecule()
    organic = []
    centres = []
    for _ in range(rng.choice([1, 1, 1, 2, 2, 3, 4])):
        r = rng.random()
        if r < 0.55:
            atoms = organic_component(mol, rng, organic_size(rng))
            organic += atoms
            centres += [a for a in atoms if mol.atoms[a]["symbol"] == "C" and rng.random() < 0.3]
        elif r < 0.75:
            centres += stereo_centre_component(mol, rng)
        elif r < 0.85:
            double_bond_component(mol, rng)
        elif r < 0.93:
            metal_component(mol, rng, organic)
        else:
            small_inorganic(mol, rng)
    add_isotopes(mol, rng, organic)
    add_hydrogens(mol, rng, organic)
    dimension = rng.choice([0, 2, 2, 3])
    layout(mol, rng, dimension)
    if dimension == 2:
        add_wedges(mol, rng, centres)
    if len(mol.atoms) > MAX_ATOMS:
        return None
    return mol, dimension


def molfile(mol, dimension, number):
    lines = ["population %d" % number, "  tavelopop%s" % ("3D" if dimension == 3 else "2D"), ""]
    lines.append("%3d%3d  0  0  0  0  0  0  0  0999 V2000" % (len(mol.atoms), len(mol.bonds)))
    for atom in mol.atoms:
        lines.append("%10.4f%10.4f%10.4f %-3s 0  0  0  0  0  0  0  0  0  0  0  0"
                     % (atom["x"], atom["y"], atom["z"], atom["symbol"]))
    for a, b, order, stereo in mol.bonds:
        lines.append("%3d%3d%3d%3d" % (a + 1, b + 1, order, stereo))
    lines += property_lines("CHG", [(i + 1, a["charge"]) for i, a in enumerate(mol.atoms) if a["charge"]])
    lines += property_lines("RAD", [(i + 1, a["radical"]) for i, a in enumerate(mol.atoms) if a["radical"]])
    lines += property_lines("ISO", [(i + 1, a["mass"]) for i, a in enumerate(mol.atoms) if a["mass"]])
    lines += ["M  END", "$$$$"]
    return "\n".join(lines) + "\n"


def write_population(make, argv):
    """Writes argv[1] molecules of make(rng) (None: try again), seeded by
    argv[2] (1), as one SD file on standard output."""
    count = int(argv[1])
    seed = int(argv[2]) if len(argv) > 2 else 1
    rng = random.Random(seed)
    out = sys.stdout
    written = 0
    while written < count:
        made = make(rng)
        if made is None:
            continue
        written += 1
        out.write(molfile(made[0], made[1], written))


def main():
    write_population(molecule, sys.argv)


if __name__ == "__main__":
    main()
