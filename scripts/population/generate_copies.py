#!/usr/bin/env python3
"""Writes molecules made of two or three equal copies of one structure, for
checking the repeat counts ("2*", "3m", "2im") that the InChI library writes
for equal components in every layer of the InChI and the AuxInfo.

    generate_copies.py COUNT SEED > molecules.sdf

Each molecule holds one to three kinds of unit (random organic parts, stereo
centres, double bonds with hydrogen isotopes, metal ions, small inorganic
parts from generate.py), each repeated one to three times with the same
coordinates moved aside, so that the copies are equal with their stereo.
Now and then a copy is mirrored (the other enantiomer, or the other side of
a double bond), carries one more isotope or another charge, so that copies
are equal in some layers and not in others.
"""
import sys

import generate

# Kinds of unit and their weights.
UNITS = [("organic", 45), ("centre", 25), ("double", 15), ("metal", 8), ("inorganic", 7)]


def unit(rng):
    """One structure as a molecule of its own."""
    mol = generate.Molecule()
    kind = generate.pick(UNITS, rng)
    organic = []
    centres = []
    if kind == "organic":
        organic = generate.organic_component(mol, rng, rng.randint(1, 12))
        centres = [a for a in organic if mol.atoms[a]["symbol"] == "C" and rng.random() < 0.4]
    elif kind == "centre":
        centres = generate.stereo_centre_component(mol, rng)
    elif kind == "double":
        generate.double_bond_component(mol, rng)
    elif kind == "metal":
        # A metal on its own part, or bound to a small organic part.
        organic = generate.organic_component(mol, rng, rng.randint(1, 4))
        generate.metal_component(mol, rng, organic)
    else:
        generate.small_inorganic(mol, rng)
    generate.add_isotopes(mol, rng, organic)
    generate.add_hydrogens(mol, rng, organic)
    if rng.random() < 0.15:
        # A charge on some atom, so that the /q and /p layers repeat too.
        atom = rng.randrange(len(mol.atoms))
        if mol.atoms[atom]["symbol"] in ("N", "O", "S", "P") and mol.atoms[atom]["charge"] == 0:
            mol.atoms[atom]["charge"] = rng.choice([1, -1])
    return mol, centres


def append_copy(mol, part, offset, mirror, dimension):
    """Appends a copy of part, its coordinates moved by offset along x;
    mirror flips it (y in 2D, so that wedges stand for the other hand, z in 3D)."""
    first = len(mol.atoms)
    for atom in part.atoms:
        atom = dict(atom)
        atom["x"] += offset
        if mirror:
            if dimension == 3:
                atom["z"] = -atom["z"]
            else:
                atom["y"] = -atom["y"]
        mol.add_atom(atom.pop("symbol"), **atom)
    for a, b, order, stereo in part.bonds:
        mol.add_bond(a + first, b + first, order, stereo)
    return first


def vary(mol, part, first, rng):
    """One difference in a copy: another isotope or another charge."""
    atom = first + rng.randrange(len(part.atoms))
    symbol = mol.atoms[atom]["symbol"]
    if symbol in generate.ORGANIC and rng.random() < 0.7:
        masses = [m for m in generate.ORGANIC[symbol][1] if m != mol.atoms[atom]["mass"]]
        mol.atoms[atom]["mass"] = rng.choice(masses)
    elif symbol in ("N", "O") and mol.atoms[atom]["charge"] == 0:
        mol.atoms[atom]["charge"] = 1 if symbol == "N" else -1


def molecule(rng):
    mol = generate.Molecule()
    dimension = rng.choice([0, 2, 2, 3, 3])
    offset = 0.0
    for _ in range(rng.choice([1, 1, 2, 2, 3])):
        part, centres = unit(rng)
        generate.layout(part, rng, dimension)
        if dimension == 2:
            generate.add_wedges(part, rng, centres)
        width = max([a["x"] for a in part.atoms] + [0.0]) - min([a["x"] for a in part.atoms] + [0.0]) + 5.0
        for number in range(rng.choice([1, 2, 2, 3, 3])):
            mirror = number > 0 and dimension != 0 and rng.random() < 0.15
            first = append_copy(mol, part, offset, mirror, dimension)
            if number > 0 and rng.random() < 0.1:
                vary(mol, part, first, rng)
            offset += width
    if len(mol.atoms) > generate.MAX_ATOMS or not mol.atoms:
        return None
    return mol, dimension


def main():
    generate.write_population(molecule, sys.argv)


if __name__ == "__main__":
    main()
