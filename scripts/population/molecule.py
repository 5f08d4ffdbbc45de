"""The molecule graph that the population generators build and the fuzz seed
writer reads: atoms as dicts (symbol, charge, radical, mass, val (None: not
set), x, y, z), bonds as [a, b, order, stereo] with atoms from 0 (stereo 0,
1 up, 6 down, 4 either), and the V2000 property lines and V3000 atom keys
they are written with.
"""


class Molecule:
    def __init__(self):
        self.atoms = []
        self.bonds = []
        self.dimension = 2
        self.chiral = 0
        self._orders = []  # bond orders summed per atom, kept as bonds change

    def add_atom(self, symbol, **extra):
        atom = {"symbol": symbol, "charge": 0, "radical": 0, "mass": 0, "val": None,
                "x": 0.0, "y": 0.0, "z": 0.0}
        atom.update(extra)
        self.atoms.append(atom)
        self._orders.append(0)
        return len(self.atoms) - 1

    def add_bond(self, a, b, order=1, stereo=0):
        self.bonds.append([a, b, order, stereo])
        self._orders[a] += order
        self._orders[b] += order

    def set_order(self, bond, order):
        self._orders[bond[0]] += order - bond[2]
        self._orders[bond[1]] += order - bond[2]
        bond[2] = order

    def raise_order(self, bond):
        self.set_order(bond, bond[2] + 1)

    def used_valence(self, atom):
        """The bond orders of the atom summed."""
        return self._orders[atom]

    def degree(self, atom):
        """The number of the atom's bonds."""
        return sum(1 for b in self.bonds if atom in b[:2])

    def merge(self, other):
        """Appends another molecule's atoms and bonds; returns the index shift."""
        shift = len(self.atoms)
        for atom in other.atoms:
            self.atoms.append(dict(atom))
            self._orders.append(0)
        for a, b, order, stereo in other.bonds:
            self.add_bond(a + shift, b + shift, order, stereo)
        return shift


def property_lines(tag, entries):
    """"M  CHG"-style lines of (atom, value) pairs, eight to a line."""
    return ["M  %s%3d" % (tag, len(entries[i:i + 8])) + "".join(" %3d %3d" % e for e in entries[i:i + 8])
            for i in range(0, len(entries), 8)]


def v3000_atom_keys(atom):
    """The CHG=, RAD= and MASS= keys of a V3000 atom line, those set."""
    return "".join(" %s=%d" % (key, atom[field])
                   for key, field in (("CHG", "charge"), ("RAD", "radical"), ("MASS", "mass")) if atom[field])


def read_v2000(molfile):
    """The molecule of a V2000 molfile (its lines up to "M  END"): atoms with
    their coordinates and symbol, bonds, the chiral flag, and the charges,
    radicals and masses of the CHG, RAD and ISO lines."""
    lines = molfile.split("\n")
    atoms, bonds = int(lines[3][0:3]), int(lines[3][3:6])
    mol = Molecule()
    mol.chiral = int(lines[3][12:15])
    for line in lines[4:4 + atoms]:
        mol.add_atom(line[31:34].strip(), x=float(line[0:10]), y=float(line[10:20]), z=float(line[20:30]))
    for line in lines[4 + atoms:4 + atoms + bonds]:
        a, b, order, stereo = (int(line[k:k + 3]) for k in (0, 3, 6, 9))
        mol.add_bond(a - 1, b - 1, order, stereo)
    for line in lines[4 + atoms + bonds:]:
        key = {"M  CHG": "charge", "M  RAD": "radical", "M  ISO": "mass"}.get(line[:6])
        if key is not None:
            for k in range(int(line[6:9])):
                mol.atoms[int(line[10 + 8 * k:13 + 8 * k]) - 1][key] = int(line[14 + 8 * k:17 + 8 * k])
    return mol
