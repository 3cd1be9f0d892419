#!/usr/bin/env python3
"""Builds share/data/zipcodes.txt, the postal data of the ZIP lookup.

Takes the npm package zipcodes 8.0.0 (BSD licence), checks its integrity,
reads the JSON object that lib/codes.js assigns to exports.codes (the file
is parsed, never run) and writes one tab-separated line per US ZIP code:
ZipCode, City, State, sorted by ZIP code, with a header line.
"""
import base64
import hashlib
import io
import json
import pathlib
import subprocess
import sys
import tarfile
import tempfile

PACKAGE = "zipcodes@8.0.0"
INTEGRITY = "sha512-V8NolFaJhsPamGeCv5lJdk60Q7JBiXI6e+8JDksPC1NJWZ0t7g1OFfqVLZb2Nc2F5jmf9JTdYdWJBnIhGBvtbA=="
ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "share" / "data"


def main() -> int:
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["npm", "pack", PACKAGE, "--silent"], cwd=tmp, check=True, stdout=subprocess.DEVNULL)
        tarball = next(pathlib.Path(tmp).glob("zipcodes-*.tgz")).read_bytes()
    digest = "sha512-" + base64.b64encode(hashlib.sha512(tarball).digest()).decode()
    if digest != INTEGRITY:
        print(f"integrity check failed: {digest}", file=sys.stderr)
        return 1
    with tarfile.open(fileobj=io.BytesIO(tarball), mode="r:gz") as tar:
        source = tar.extractfile("package/lib/codes.js").read().decode("utf-8")
        licence = tar.extractfile("package/LICENSE").read().decode("utf-8")
    marker = "exports.codes = "
    start = source.index(marker) + len(marker)
    codes, _ = json.JSONDecoder().raw_decode(source, start)
    rows = sorted((c["zip"], c["city"], c["state"]) for c in codes.values() if c.get("country", "US") == "US")
    for zip_code, city, state in rows:
        if "\t" in city or "\n" in city or not zip_code.isdigit():
            print(f"unexpected row: {zip_code!r} {city!r}", file=sys.stderr)
            return 1
    OUT.mkdir(parents=True, exist_ok=True)
    with open(OUT / "zipcodes.txt", "w", encoding="utf-8", newline="\n") as f:
        f.write("ZipCode\tCity\tState\n")
        for row in rows:
            f.write("\t".join(row) + "\n")
    (OUT / "zipcodes-LICENSE.txt").write_text(licence, encoding="utf-8")
    print(f"{len(rows)} rows, {len({r[2] for r in rows})} states")
    return 0


if __name__ == "__main__":
    sys.exit(main())
