#!/usr/bin/env python3
"""Writes, as one SD file, the molfiles that the forward road reads from the
reaction files named on the command line, as the readers take them: the
reactant and product molfiles that an RXN file's counts line names, and for
an RD file those of its first reaction record plus the molecules of the data
fields of its first variation. Molfiles without a structure are left out:
the library counts them without calling the InChI library."""
import re
import sys


def lines_of(path):
    with open(path, 'rb') as f:
        data = f.read()
    out = []
    for raw in data.split(b'\n'):
        if raw.endswith(b'\r'):
            raw = raw[:-1]
        if raw.startswith(b'\r'):
            raw = raw[1:]
        out.append(raw)
    return out


def read_body(lines, i):
    """The molfile from lines[i] through its "M  END" line, and the index
    after it; None when the input ends first."""
    j = i
    while j < len(lines) and lines[j] != b'M  END':
        j += 1
    if j == len(lines):
        return None, j
    return lines[i:j + 1], j + 1


def rxn_molfiles(lines, i):
    """The reactant and product molfiles of the RXN block at lines[i] (the
    "$RXN" line), as many as its counts line names, and the index after
    them."""
    out = []
    try:
        count = int(lines[i + 4][0:3]) + int(lines[i + 4][3:6])
    except (IndexError, ValueError):
        return out, len(lines)
    j = i + 5
    for _ in range(count):
        if j >= len(lines) or lines[j] != b'$MOL':
            break
        body, j = read_body(lines, j + 1)
        if body is None:
            break
        out.append(body)
    return out, j


def variation(line):
    """The first parenthesised number of a data field's type line, or None."""
    upper = line.upper()
    p = upper.find(b'(')
    q = upper.find(b')', p + 1) if p >= 0 else -1
    if p < 0 or q < 0 or not re.fullmatch(rb'[ \t\n\v\f\r]*[+-]?[0-9]+', upper[p + 1:q]):
        return None
    value = int(upper[p + 1:q])
    return None if value == -1 else value


def rd_molfiles(lines, k):
    """The molfiles of the record at lines[k] (its "$RFMT" line): its RXN
    block, then the data molecules of its first variation."""
    out, j = rxn_molfiles(lines, k + 1)
    previous, fixed = lines[k], None
    while j < len(lines):
        line = lines[j]
        if line.startswith(b'$RFMT'):
            break
        j += 1
        if line == b'$DATUM $MFMT':
            number = variation(previous)
            if number is not None:
                if fixed is None:
                    fixed = number
                elif number != fixed:
                    break
            body, j = read_body(lines, j)
            if body is None:
                break
            out.append(body)
        previous = line
    return out


NO_STRUCTURE_SYMBOLS = {b'A', b'X', b'R#', b'R', b'*'}


def has_structure(body):
    """False for the molfiles that the reader counts instead of listing: no
    atoms, or one atom whose symbol marks an unspecified group."""
    if len(body) < 4:
        return True
    counts = body[3]
    if b'V3000' in counts:
        atoms, symbols = None, []
        for line in body:
            if line.startswith(b'M  V30 COUNTS'):
                atoms = int(line.split()[3])
            elif line.startswith(b'M  V30 ') and atoms is not None and len(symbols) < 1:
                fields = line.split()
                if len(fields) > 3 and fields[2].isdigit():
                    symbols.append(fields[3])
        return atoms is None or not (atoms == 0 or (atoms == 1 and symbols and symbols[0] in NO_STRUCTURE_SYMBOLS))
    try:
        atoms = int(counts[0:3])
    except ValueError:
        return True
    if atoms == 0:
        return False
    return not (atoms == 1 and len(body) > 4 and body[4][31:34].strip() in NO_STRUCTURE_SYMBOLS)


def main():
    out = sys.stdout.buffer
    for path in sys.argv[1:]:
        lines = lines_of(path)
        if not lines:
            continue
        if lines[0] == b'$RXN':
            bodies = rxn_molfiles(lines, 0)[0]
        else:
            start = next((k for k, l in enumerate(lines[:1001]) if l.startswith(b'$RFMT')), None)
            if start is None:
                continue
            bodies = rd_molfiles(lines, start)
        for body in bodies:
            if has_structure(body):
                out.write(b'\n'.join(body) + b'\n$$$$\n')


if __name__ == '__main__':
    main()
