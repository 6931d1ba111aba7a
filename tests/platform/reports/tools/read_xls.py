#!/usr/bin/env python3
"""Reads an .xls workbook with xlrd and prints its sheets as JSON: name, then rows of [type, value]."""
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1])
out = []
for sheet in book.sheets():
    rows = []
    for r in range(sheet.nrows):
        row = []
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            kind = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number"}.get(cell.ctype, "empty")
            row.append([kind, cell.value])
        rows.append(row)
    out.append({"name": sheet.name, "rows": rows})
json.dump(out, sys.stdout, ensure_ascii=False)
