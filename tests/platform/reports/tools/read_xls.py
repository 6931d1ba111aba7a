#!/usr/bin/env python3
"""Reads an .xls workbook with xlrd and prints its sheets as JSON: name, rows of [type, value], and the
width of each column in characters as its column-info record gives it (null without one). A date cell
is ["date", [year, month, day, hour, minute, second], its number format]."""
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
out = []
for sheet in book.sheets():
    rows = []
    for r in range(sheet.nrows):
        row = []
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_DATE:
                shown = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
                row.append(["date", list(xlrd.xldate_as_tuple(cell.value, book.datemode)), shown])
                continue
            kind = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number"}.get(cell.ctype, "empty")
            row.append([kind, cell.value])
        rows.append(row)
    widths = [sheet.colinfo_map[c].width / 256 if c in sheet.colinfo_map else None for c in range(sheet.ncols)]
    out.append({"name": sheet.name, "rows": rows, "widths": widths})
json.dump(out, sys.stdout, ensure_ascii=False)
