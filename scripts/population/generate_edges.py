#!/usr/bin/env python3
"""Writes molecules built from functional groups, salts, stereo centres and
isotope labels, with a share of edge forms, for the reverse-road population:

    generate_edges.py COUNT SEED PREFIX [EDGE_SHARE (0.15)]

Writes three files with one record per molecule, in the same order:
  PREFIX.tool.sdf   the molfile that goes into reaction files: V3000 (CHG=,
                    RAD=, MASS=, VAL=, CFG= keys) for about half the
                    molecules, V2000 for the rest;
  PREFIX.twin.sdf   the same molecule as a V2000 molfile for inchi_main, which
                    reads no V3000 (no atoms where V2000 cannot say it);
  PREFIX.meta.tsv   number, kind, coordinate scale, crafted InChI, crafted
                    AuxInfo (tab-separated).

Unlike generate.py's random trees, molecules here are chemistry-shaped: chains
and rings carrying typical functional groups, salts and hydrates, wedged stereo
centres, E/Z double bonds, 3D centres, isotope labels. The edge forms:
hypervalent atoms (SF6, PCl5, IF7, XeF4, up to valence 20 with VAL=, as
F14HS), charges 16..99 (V3000 only), coordinates of 1e4..1e10 (the twin holds
them divided by the scale in the meta file, so inchi_main's AuxInfo must be
multiplied back), many hydrogens through VAL= on metals and non-metals, isotope
masses far from the average, radicals, and stereo centres that differ only by
an isotope. Kinds whose structure no molfile reader here accepts (hydrogen
counts on metals that crash the InChI library, charges on lone atoms) come as
crafted InChI and AuxInfo texts instead, with empty molfiles in both files.
"""
import math
import random
import sys

from molecule import Molecule, property_lines, v3000_atom_keys

METAL_IONS = [("Li", 1), ("Na", 1), ("K", 1), ("Cs", 1), ("Mg", 2), ("Ca", 2), ("Ba", 2), ("Zn", 2),
              ("Cu", 2), ("Fe", 2), ("Fe", 3), ("Co", 2), ("Ni", 2), ("Al", 3), ("Ag", 1), ("Mn", 2)]
HEAVY_METALS = ["Na", "K", "Li", "Mg", "Ca", "Al", "Fe", "Co", "Ni", "Cu", "Zn", "Pd", "Pt", "Ag", "Sn", "Mn", "Cr"]
AVERAGE_MASS = {"H": 1, "C": 12, "N": 14, "O": 16, "F": 19, "S": 32, "P": 31, "Cl": 35, "Br": 80, "I": 127,
                "Si": 28, "B": 11, "Se": 79, "Fe": 56, "Na": 23, "Xe": 131}
USUAL_VALENCE = {"C": 4, "N": 3, "O": 2, "S": 2, "P": 3, "Si": 4, "B": 3, "Se": 2,
                 "F": 1, "Cl": 1, "Br": 1, "I": 1, "H": 1}


def free_valence(mol, atom):
    """What the usual valence of the atom leaves beside its bonds."""
    a = mol.atoms[atom]
    base = USUAL_VALENCE.get(a["symbol"], 0)
    if a["symbol"] == "N" and a["charge"] == 1:
        base = 4
    if a["symbol"] == "O" and a["charge"] == -1:
        base = 1
    return base - mol.used_valence(atom)


# Functional groups: atoms (symbol, charge), bonds within (a, b, order), the
# atom that bonds to the scaffold is atom 0.
GROUPS = {
    "hydroxy": ([("O", 0)], []),
    "amino": ([("N", 0)], []),
    "thiol": ([("S", 0)], []),
    "fluoro": ([("F", 0)], []), "chloro": ([("Cl", 0)], []), "bromo": ([("Br", 0)], []), "iodo": ([("I", 0)], []),
    "nitrile": ([("C", 0), ("N", 0)], [(0, 1, 3)]),
    "aldehyde": ([("C", 0), ("O", 0)], [(0, 1, 2)]),
    "carboxy": ([("C", 0), ("O", 0), ("O", 0)], [(0, 1, 2), (0, 2, 1)]),
    "ester": ([("C", 0), ("O", 0), ("O", 0), ("C", 0)], [(0, 1, 2), (0, 2, 1), (2, 3, 1)]),
    "amide": ([("C", 0), ("O", 0), ("N", 0)], [(0, 1, 2), (0, 2, 1)]),
    "nitro": ([("N", 1), ("O", 0), ("O", -1)], [(0, 1, 2), (0, 2, 1)]),
    "sulfonic": ([("S", 0), ("O", 0), ("O", 0), ("O", 0)], [(0, 1, 2), (0, 2, 2), (0, 3, 1)]),
    "phosphono": ([("P", 0), ("O", 0), ("O", 0), ("O", 0)], [(0, 1, 2), (0, 2, 1), (0, 3, 1)]),
    "methoxy": ([("O", 0), ("C", 0)], [(0, 1, 1)]),
    "dimethylamino": ([("N", 0), ("C", 0), ("C", 0)], [(0, 1, 1), (0, 2, 1)]),
    "acetyl": ([("C", 0), ("O", 0), ("C", 0)], [(0, 1, 2), (0, 2, 1)]),
    "azido": ([("N", 0), ("N", 1), ("N", -1)], [(0, 1, 2), (1, 2, 2)]),
    "isocyanato": ([("N", 0), ("C", 0), ("O", 0)], [(0, 1, 2), (1, 2, 2)]),
    "boronic": ([("B", 0), ("O", 0), ("O", 0)], [(0, 1, 1), (0, 2, 1)]),
    "trimethylsilyl": ([("Si", 0), ("C", 0), ("C", 0), ("C", 0)], [(0, 1, 1), (0, 2, 1), (0, 3, 1)]),
    "trifluoromethyl": ([("C", 0), ("F", 0), ("F", 0), ("F", 0)], [(0, 1, 1), (0, 2, 1), (0, 3, 1)]),
    "vinyl": ([("C", 0), ("C", 0)], [(0, 1, 2)]),
    "ethynyl": ([("C", 0), ("C", 0)], [(0, 1, 3)]),
}
GROUP_NAMES = sorted(GROUPS)
# Groups that lose a proton to become an anion in a salt: the atom that takes the charge.
ACIDIC = {"carboxy": 2, "sulfonic": 3, "phosphono": 3, "hydroxy": 0, "thiol": 0}


def scaffold(mol, rng):
    """A chain, a Kekulé benzene or pyridine, a saturated ring, or a five-membered
    heteroaromatic ring; returns its atoms."""
    kind = rng.choice(["chain", "chain", "benzene", "benzene", "pyridine", "cyclohexane", "furan",
                       "thiophene", "pyrrole", "branched"])
    if kind in ("chain", "branched"):
        atoms = [mol.add_atom("C") for _ in range(rng.randint(1, 8))]
        for a, b in zip(atoms, atoms[1:]):
            mol.add_bond(a, b)
        if kind == "branched" and len(atoms) > 2:
            for _ in range(rng.randint(1, 3)):
                parent = rng.choice(atoms[1:-1])
                if free_valence(mol, parent) > 0:
                    c = mol.add_atom("C")
                    mol.add_bond(parent, c)
                    atoms.append(c)
        if len(atoms) > 1 and rng.random() < 0.3:
            a = rng.randrange(len(atoms) - 1)
            if free_valence(mol, atoms[a]) > 0 and free_valence(mol, atoms[a + 1]) > 0:
                for b in mol.bonds:
                    if set(b[:2]) == {atoms[a], atoms[a + 1]}:
                        mol.set_order(b, 2)
        return atoms
    if kind in ("benzene", "pyridine", "cyclohexane"):
        symbols = ["C"] * 6
        if kind == "pyridine":
            symbols[0] = "N"
        atoms = [mol.add_atom(s) for s in symbols]
        for i in range(6):
            order = 2 if kind != "cyclohexane" and i % 2 == 0 else 1
            mol.add_bond(atoms[i], atoms[(i + 1) % 6], order)
        return atoms
    hetero = {"furan": "O", "thiophene": "S", "pyrrole": "N"}[kind]
    atoms = [mol.add_atom(hetero)] + [mol.add_atom("C") for _ in range(4)]
    for i, order in enumerate([1, 2, 1, 2, 1]):
        mol.add_bond(atoms[i], atoms[(i + 1) % 5], order)
    return atoms


def attach_group(mol, rng, atoms, name):
    """Bonds a functional group to a scaffold atom with a free valence; returns
    the group's atoms, or None when no atom has room."""
    room = [a for a in atoms if free_valence(mol, a) > 0]
    if not room:
        return None
    site = rng.choice(room)
    group_atoms, group_bonds = GROUPS[name]
    new = [mol.add_atom(symbol, charge=charge) for symbol, charge in group_atoms]
    for a, b, order in group_bonds:
        mol.add_bond(new[a], new[b], order)
    mol.add_bond(site, new[0])
    return new


def functional_molecule(rng, groups=None):
    mol = Molecule()
    atoms = scaffold(mol, rng)
    attached = []
    for name in groups or rng.sample(GROUP_NAMES, rng.choice([1, 1, 2, 2, 3, 4])):
        new = attach_group(mol, rng, atoms, name)
        if new is not None:
            attached.append((name, new))
    return mol, attached


def salt(rng):
    """An organic or inorganic anion with counter-ions, now and then a hydrate,
    all in one molfile (several components)."""
    kind = rng.random()
    if kind < 0.5:
        acid = rng.choice(sorted(ACIDIC))
        mol, attached = functional_molecule(rng, [acid] + rng.sample(GROUP_NAMES, rng.choice([0, 1, 2])))
        charge = 0
        for name, atoms in attached:
            if name in ACIDIC:
                mol.atoms[atoms[ACIDIC[name]]]["charge"] = -1
                charge -= 1
        cations = [(s, c) for s, c in METAL_IONS if c == 1] if rng.random() < 0.6 else METAL_IONS
        while charge < 0:
            symbol, c = rng.choice(cations)
            mol.add_atom(symbol, charge=c)
            charge += c
        if charge > 0:
            mol.add_atom("Cl", charge=-1)
            if charge > 1:
                for _ in range(charge - 1):
                    mol.add_atom("Cl", charge=-1)
    elif kind < 0.75:
        # An ammonium salt: amine plus a proton on its nitrogen, and a halide.
        mol, attached = functional_molecule(rng, ["amino"] + rng.sample(GROUP_NAMES, rng.choice([0, 1])))
        mol.atoms[attached[0][1][0]]["charge"] = 1
        mol.add_atom(rng.choice(["Cl", "Br", "I", "F"]), charge=-1)
    else:
        mol = Molecule()
        formula = rng.choice(["NaCl", "K2SO4", "CaCO3", "NH4NO3", "Na3PO4", "MgSO4", "LiAlH4", "NaBH4",
                              "KMnO4", "Na2CO3"])
        inorganic(mol, formula)
    if rng.random() < 0.2:
        for _ in range(rng.randint(1, 4)):
            mol.add_atom("O")
    return mol


def inorganic(mol, formula):
    def oxo_anion(centre, double, single, charge_each=-1):
        c = mol.add_atom(centre)
        for _ in range(double):
            mol.add_bond(c, mol.add_atom("O"), 2)
        for _ in range(single):
            mol.add_bond(c, mol.add_atom("O", charge=charge_each))
        return c

    if formula == "NaCl":
        mol.add_atom("Na", charge=1)
        mol.add_atom("Cl", charge=-1)
    elif formula == "K2SO4":
        oxo_anion("S", 2, 2)
        mol.add_atom("K", charge=1)
        mol.add_atom("K", charge=1)
    elif formula == "CaCO3":
        oxo_anion("C", 1, 2)
        mol.add_atom("Ca", charge=2)
    elif formula == "NH4NO3":
        mol.add_atom("N", charge=1)
        n = mol.add_atom("N", charge=1)
        mol.add_bond(n, mol.add_atom("O"), 2)
        mol.add_bond(n, mol.add_atom("O", charge=-1))
        mol.add_bond(n, mol.add_atom("O", charge=-1))
    elif formula == "Na3PO4":
        oxo_anion("P", 1, 3)
        for _ in range(3):
            mol.add_atom("Na", charge=1)
    elif formula == "MgSO4":
        oxo_anion("S", 2, 2)
        mol.add_atom("Mg", charge=2)
    elif formula == "LiAlH4":
        mol.add_atom("Li", charge=1)
        al = mol.add_atom("Al", charge=-1)
        for _ in range(4):
            mol.add_bond(al, mol.add_atom("H"))
    elif formula == "NaBH4":
        mol.add_atom("Na", charge=1)
        b = mol.add_atom("B", charge=-1)
        for _ in range(4):
            mol.add_bond(b, mol.add_atom("H"))
    elif formula == "KMnO4":
        mn = mol.add_atom("Mn")
        for _ in range(3):
            mol.add_bond(mn, mol.add_atom("O"), 2)
        mol.add_bond(mn, mol.add_atom("O", charge=-1))
        mol.add_atom("K", charge=1)
    elif formula == "Na2CO3":
        oxo_anion("C", 1, 2)
        mol.add_atom("Na", charge=1)
        mol.add_atom("Na", charge=1)


def stereo_molecule(rng):
    """Chains with wedged stereo centres, E/Z double bonds and 3D centres."""
    mol = Molecule()
    kind = rng.choice(["centres", "centres", "double", "centre3d", "ring"])
    if kind == "double":
        a, b = mol.add_atom("C"), mol.add_atom("C")
        mol.add_bond(a, b, 2)
        for end in (a, b):
            for sub in rng.sample(["C", "F", "Cl", "Br", "O", "N", "H"], rng.choice([1, 2])):
                mol.add_bond(end, mol.add_atom(sub))
        if rng.random() < 0.3:
            # A conjugated second double bond.
            c, d = mol.add_atom("C"), mol.add_atom("C")
            mol.add_bond(b, c) if free_valence(mol, b) > 0 else mol.add_bond(a, c)
            mol.add_bond(c, d, 2)
            mol.add_bond(d, mol.add_atom(rng.choice(["C", "Cl", "O"])))
        return mol
    centres = []
    for _ in range(rng.randint(1, 4) if kind != "centre3d" else 1):
        c = mol.add_atom("C")
        if centres:
            mol.add_bond(centres[-1], c)
        centres.append(c)
    for c in centres:
        subs = rng.sample(["F", "Cl", "Br", "O", "N", "C", "S", "H", "D"], free_valence(mol, c) - rng.choice([0, 0, 1]))
        for sub in subs:
            if sub == "D":
                mol.add_bond(c, mol.add_atom("H", mass=2))
            else:
                mol.add_bond(c, mol.add_atom(sub))
    if kind == "ring" and len(centres) >= 2:
        ring_closure = mol.add_atom("C")
        mol.add_bond(centres[0], ring_closure)
        if free_valence(mol, centres[-1]) > 0:
            mol.add_bond(centres[-1], ring_closure)
    mol.stereo_centres = centres
    if kind == "centre3d":
        mol.dimension = 3
    return mol


def isotope_labels(mol, rng, share=0.15):
    heavy = {"C": [13, 14], "N": [15], "O": [17, 18], "S": [33, 34, 36], "Cl": [37], "Br": [79, 81],
             "H": [2, 3], "F": [18], "I": [125, 131]}
    for atom in mol.atoms:
        if atom["symbol"] in heavy and not atom["mass"] and rng.random() < share:
            atom["mass"] = rng.choice(heavy[atom["symbol"]])
    # Deuterium or tritium on free valences, as H atoms with a mass.
    for i in range(len(mol.atoms)):
        if mol.atoms[i]["symbol"] in ("C", "N", "O") and free_valence(mol, i) > 0 and rng.random() < share / 2:
            mol.add_bond(i, mol.add_atom("H", mass=rng.choice([2, 3])))


# --- edge forms -----------------------------------------------------------

def hypervalent(rng):
    mol = Molecule()
    kind = rng.random()
    if kind < 0.5:
        centre, ligand, count = rng.choice([("S", "F", 6), ("P", "Cl", 5), ("P", "F", 5), ("I", "F", 7),
                                            ("Xe", "F", 4), ("Xe", "F", 2), ("Xe", "F", 6), ("Br", "F", 5),
                                            ("Cl", "F", 3), ("S", "F", 4), ("I", "F", 5), ("Os", "O", 4)])
        c = mol.add_atom(centre)
        for _ in range(count):
            mol.add_bond(c, mol.add_atom(ligand), 2 if ligand == "O" else 1)
        if centre == "P" and rng.random() < 0.3:
            # PF6- with its cation.
            mol.add_bond(c, mol.add_atom(ligand))
            mol.atoms[c]["charge"] = -1
            mol.add_atom("Na", charge=1)
    else:
        # Valence 15 to 20: n fluorines and VAL= asking for the rest as hydrogen.
        centre = rng.choice(["S", "S", "P", "Cl", "I", "Xe", "Se"])
        fluorines = rng.randint(10, 19)
        valence = rng.randint(max(15, fluorines), 20)
        c = mol.add_atom(centre, val=valence)
        for _ in range(fluorines):
            mol.add_bond(c, mol.add_atom(rng.choice(["F", "F", "F", "Cl"])))
    return mol


def high_charge(rng):
    """Charges 16..99 of either sign: a lone ion or one atom of a small molecule."""
    charge = rng.randint(16, 99) * rng.choice([1, -1])
    if rng.random() < 0.5:
        mol = Molecule()
        mol.add_atom(rng.choice(["C", "N", "O", "Fe", "Xe", "U", "Na", "Cl", "S"]), charge=charge)
        return mol
    mol, _ = functional_molecule(rng)
    rng.choice(mol.atoms)["charge"] = charge
    return mol


def many_hydrogens(rng):
    """VAL= of 15..60 on a lone atom or a substituted one, metals and non-metals."""
    mol = Molecule()
    if rng.random() < 0.5:
        symbol = rng.choice(HEAVY_METALS)
        # Beyond 20 hydrogens on a metal the forward road fails or crashes in
        # the InChI library, so those come as crafted texts.
        count = rng.randint(15, 20)
    else:
        symbol = rng.choice(["C", "N", "O", "S", "P", "Si", "B"])
        count = rng.randint(15, 60)
    a = mol.add_atom(symbol, val=count)
    if symbol not in HEAVY_METALS and rng.random() < 0.4:
        b = mol.add_atom(rng.choice(["C", "F", "Cl"]))
        mol.add_bond(a, b)
    return mol


def wide(rng):
    """A plausible molecule with coordinates of 1e4 to 1e10."""
    mol = stereo_molecule(rng) if rng.random() < 0.5 else functional_molecule(rng)[0]
    mol.scale = 10.0 ** rng.randint(4, 10)
    return mol


def isotope_edge(rng):
    mol, _ = functional_molecule(rng)
    atom = rng.choice([a for a in mol.atoms if a["symbol"] in AVERAGE_MASS])
    atom["mass"] = max(1, AVERAGE_MASS[atom["symbol"]] + rng.choice([-1, 1]) * rng.randint(20, 100))
    return mol


def radical(rng):
    mol, _ = functional_molecule(rng)
    for atom in rng.sample(mol.atoms, min(len(mol.atoms), rng.randint(1, 2))):
        if atom["symbol"] in ("C", "N", "O"):
            atom["radical"] = rng.choice([1, 2, 3])
    return mol


def stereo_isotope_pair(rng):
    """Two copies of a stereo centre, one wedged, one with a D where the first
    has an H: InChI tells them apart only by stereo and isotope layers."""
    mol = Molecule()
    halogens = rng.sample(["F", "Cl", "Br", "I"], 2)
    centres = []
    for copy in range(2):
        c = mol.add_atom("C")
        mol.add_bond(c, mol.add_atom("C"))
        for h in halogens:
            mol.add_bond(c, mol.add_atom(h))
        if copy == 1:
            mol.add_bond(c, mol.add_atom("H", mass=2))
        centres.append(c)
    mol.stereo_centres = [centres[0]]
    return mol


def hill_formula(symbol, hydrogens):
    if symbol == "C":
        return "CH%d" % hydrogens
    return "".join(part for _, part in sorted([(symbol, symbol), ("H", "H%d" % hydrogens)]))


def crafted(rng):
    """InChI and AuxInfo texts of structures that no reader here turns into
    them: many hydrogens on a metal, high charges on a lone atom."""
    if rng.random() < 0.5:
        symbol = rng.choice(HEAVY_METALS)
        count = rng.randint(21, 60)
        inchi = "InChI=1S/%s/h1H%d" % (hill_formula(symbol, count), count)
        aux = "AuxInfo=1/0/N:1/CRV:1.%d/rA:1n%s%d/rB:/rC:;" % (count, symbol, count)
        return "crafted-metal-h", inchi, aux
    symbol = rng.choice(["C", "N", "O", "Fe", "Xe", "S"])
    charge = rng.randint(16, 99) * rng.choice([1, -1])
    inchi = "InChI=1S/%s/q%+d" % (symbol, charge)
    aux = "AuxInfo=1/0/N:1/rA:1n%s%+d/rB:/rC:;" % (symbol, charge)
    return "crafted-charge", inchi, aux


EDGE_KINDS = [("hypervalent", hypervalent, 3), ("charge", high_charge, 2), ("wide", wide, 3),
              ("many-h", many_hydrogens, 3), ("isotope-far", isotope_edge, 1), ("radical", radical, 1),
              ("stereo-isotope", stereo_isotope_pair, 1.5), ("crafted", None, 1.5)]
PLAIN_KINDS = [("functional", lambda rng: functional_molecule(rng)[0], 45), ("salt", salt, 15),
               ("stereo", stereo_molecule, 15), ("isotope", None, 10)]


def pick(kinds, rng):
    total = sum(k[2] for k in kinds)
    value = rng.uniform(0, total)
    for kind in kinds:
        value -= kind[2]
        if value <= 0:
            return kind
    return kinds[-1]


# --- layout and wedges ----------------------------------------------------

def layout(mol, rng):
    """A walk along the bonds that spreads each atom's neighbours around it,
    components side by side; 3D walks leave the plane."""
    if mol.dimension == 0:
        return
    neighbours = [[] for _ in mol.atoms]
    for a, b, _, _ in mol.bonds:
        neighbours[a].append(b)
        neighbours[b].append(a)
    placed = [False] * len(mol.atoms)
    offset = 0.0
    for start in range(len(mol.atoms)):
        if placed[start]:
            continue
        mol.atoms[start].update(x=offset, y=0.0, z=0.0)
        placed[start] = True
        stack = [(start, rng.uniform(0, 2 * math.pi))]
        while stack:
            atom, incoming = stack.pop()
            todo = [n for n in neighbours[atom] if not placed[n]]
            spread = 2 * math.pi / (len(todo) + 1)
            for k, n in enumerate(todo):
                theta = incoming + math.pi + spread * (k + 1) + rng.uniform(-0.2, 0.2)
                phi = rng.uniform(-0.8, 0.8) if mol.dimension == 3 else 0.0
                a = mol.atoms[atom]
                mol.atoms[n].update(x=a["x"] + 1.5 * math.cos(theta) * math.cos(phi),
                                    y=a["y"] + 1.5 * math.sin(theta) * math.cos(phi),
                                    z=a["z"] + 1.5 * math.sin(phi) if mol.dimension == 3 else 0.0)
                placed[n] = True
                stack.append((n, theta))
        offset = max(a["x"] for a in mol.atoms) + 4.0


def add_wedges(mol, rng):
    for centre in getattr(mol, "stereo_centres", []):
        bonds = [b for b in mol.bonds if b[2] == 1 and centre in b[:2]]
        for bond in rng.sample(bonds, min(len(bonds), rng.choice([1, 1, 2]))):
            if bond[0] != centre:
                bond[0], bond[1] = bond[1], bond[0]
            bond[3] = rng.choice([1, 6, 1, 6, 4])


# --- writers --------------------------------------------------------------

def coordinate(value):
    """A V3000 coordinate: plain for ordinary sizes, exponent form now and then
    for wide ones, as files from other programs have them."""
    if abs(value) >= 1e5 and random.random() < 0.3:
        return "%.6e" % value
    return ("%.4f" % value).rstrip("0").rstrip(".") or "0"


def v3000(mol, number, scale):
    lines = ["edges %d" % number, "  tavelopopE%s" % ("3D" if mol.dimension == 3 else "2D"), ""]
    # The header's chiral flag is the one a reader takes; COUNTS must agree.
    lines.append("  0  0  0     %d  0            999 V3000" % mol.chiral)
    lines.append("M  V30 BEGIN CTAB")
    lines.append("M  V30 COUNTS %d %d 0 0 %d" % (len(mol.atoms), len(mol.bonds), mol.chiral))
    lines.append("M  V30 BEGIN ATOM")
    for i, a in enumerate(mol.atoms):
        line = "M  V30 %d %s %s %s %s 0" % (i + 1, a["symbol"], coordinate(a["x"] * scale),
                                            coordinate(a["y"] * scale), coordinate(a["z"] * scale))
        line += v3000_atom_keys(a)
        if a["val"] is not None:
            line += " VAL=%d" % (a["val"] if a["val"] else -1)
        lines.append(line)
    lines.append("M  V30 END ATOM")
    if mol.bonds:
        lines.append("M  V30 BEGIN BOND")
        for i, (a, b, order, stereo) in enumerate(mol.bonds):
            line = "M  V30 %d %d %d %d" % (i + 1, order, a + 1, b + 1)
            if stereo:
                line += " CFG=%d" % {1: 1, 4: 2, 6: 3}[stereo]
            lines.append(line)
        lines.append("M  V30 END BOND")
    lines += ["M  V30 END CTAB", "M  END"]
    return "\n".join(lines) + "\n"


def fits_v2000(value):
    return len("%.4f" % value) <= 10


def v2000(mol, number, scale):
    """None when V2000 cannot hold the molecule."""
    if len(mol.atoms) > 999 or any(abs(a["charge"]) > 15 for a in mol.atoms):
        return None
    lines = ["edges %d" % number, "  tavelopopE%s" % ("3D" if mol.dimension == 3 else "2D"), ""]
    lines.append("%3d%3d  0  0%3d  0  0  0  0  0999 V2000" % (len(mol.atoms), len(mol.bonds), mol.chiral))
    for a in mol.atoms:
        val = a["val"]
        field = 0 if val is None else (15 if val == 0 else val)
        if field > 15:
            return None
        x, y, z = (a[k] * scale for k in "xyz")
        if not (fits_v2000(x) and fits_v2000(y) and fits_v2000(z)):
            return None
        lines.append("%10.4f%10.4f%10.4f %-3s 0  0  0  0  0%3d  0  0  0  0  0  0"
                     % (x, y, z, a["symbol"], field))
    for a, b, order, stereo in mol.bonds:
        lines.append("%3d%3d%3d%3d" % (a + 1, b + 1, order, stereo))
    lines += property_lines("CHG", [(i + 1, a["charge"]) for i, a in enumerate(mol.atoms) if a["charge"]])
    lines += property_lines("RAD", [(i + 1, a["radical"]) for i, a in enumerate(mol.atoms) if a["radical"]])
    lines += property_lines("ISO", [(i + 1, a["mass"]) for i, a in enumerate(mol.atoms) if a["mass"]])
    lines.append("M  END")
    return "\n".join(lines) + "\n"


def with_explicit_hydrogens(mol):
    """The twin of a VAL= above 14, which V2000 cannot carry: the requested
    hydrogens as atoms, while an atom keeps at most 20 neighbours."""
    twin = Molecule()
    twin.dimension, twin.chiral = mol.dimension, mol.chiral
    twin.merge(mol)
    for i, atom in enumerate(twin.atoms[:len(mol.atoms)]):
        if atom["val"] is None or atom["val"] <= 14:
            continue
        hydrogens = atom["val"] - twin.used_valence(i) - abs(atom["charge"])
        if hydrogens < 0 or twin.degree(i) + hydrogens > 20:
            return None
        atom["val"] = None
        for k in range(hydrogens):
            h = twin.add_atom("H", x=atom["x"] + 0.8 * math.cos(k), y=atom["y"] + 0.8 * math.sin(k), z=atom["z"])
            twin.add_bond(i, h)
    return twin


EMPTY_MOLFILE = "empty\n  tavelopopE\n\n  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n"


def main():
    count = int(sys.argv[1])
    seed = int(sys.argv[2])
    prefix = sys.argv[3]
    edge_share = float(sys.argv[4]) if len(sys.argv) > 4 else 0.15
    rng = random.Random(seed)
    random.seed(seed + 7919)  # coordinate spelling only
    with open(prefix + ".tool.sdf", "w") as tool, open(prefix + ".twin.sdf", "w") as twins, \
            open(prefix + ".meta.tsv", "w") as meta:
        for number in range(1, count + 1):
            crafted_inchi = crafted_aux = ""
            if rng.random() < edge_share:
                kind, make, _ = pick(EDGE_KINDS, rng)
            else:
                kind, make, _ = pick(PLAIN_KINDS, rng)
            if kind == "crafted":
                kind, crafted_inchi, crafted_aux = crafted(rng)
                tool.write(EMPTY_MOLFILE + "$$$$\n")
                twins.write(EMPTY_MOLFILE + "$$$$\n")
                meta.write("%d\t%s\t1\t%s\t%s\n" % (number, kind, crafted_inchi, crafted_aux))
                continue
            if kind == "isotope":
                mol, _ = functional_molecule(rng)
                isotope_labels(mol, rng, 0.3)
            else:
                mol = make(rng)
                if kind in ("functional", "salt") and rng.random() < 0.1:
                    isotope_labels(mol, rng)
            if mol.dimension != 3:
                mol.dimension = rng.choice([0, 2, 2, 2, 3]) if kind not in ("stereo", "stereo-isotope", "wide") \
                    else rng.choice([2, 2, 2, 3])
            mol.chiral = 1 if rng.random() < 0.5 else 0
            layout(mol, rng)
            if mol.dimension == 2:
                add_wedges(mol, rng)
            scale = getattr(mol, "scale", 1.0)
            # V3000 for half the plain molecules and for every form that needs it.
            use_v3000 = rng.random() < 0.5 or kind in ("charge", "many-h", "hypervalent", "wide")
            twin_mol = with_explicit_hydrogens(mol) if any(a["val"] is not None and a["val"] > 14
                                                           for a in mol.atoms) else mol
            # The twin holds wide coordinates divided by the scale.
            twin = v2000(twin_mol, number, 1.0) if twin_mol is not None else None
            # Wide coordinates that still fit the V2000 field go as V2000 now and then.
            if kind == "wide" and scale == 1e4 and rng.random() < 0.5:
                use_v3000 = False
            tool_molfile = None if use_v3000 else v2000(mol, number, scale)
            tool.write((tool_molfile or v3000(mol, number, scale)) + "$$$$\n")
            twins.write((twin or EMPTY_MOLFILE) + "$$$$\n")
            meta.write("%d\t%s\t%s\t\t\n" % (number, kind, "%g" % scale))


if __name__ == "__main__":
    main()
