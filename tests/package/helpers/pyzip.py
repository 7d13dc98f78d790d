#!/usr/bin/env python3
"""Independent archive tools for the package tests, on Python's zipfile.

  pyzip.py write OUT [--index NAME] [--comment TEXT] SPEC...
      SPEC is NAME=HEXFILE (a file holding the data) or NAME/ (a folder);
      names are hex-encoded raw bytes (so Big5 names stay byte for byte).
      Entries are stored; with --index, an index entry of that name is
      appended holding each entry's data position (itself included).
  pyzip.py check ARCHIVE
      Tests every CRC and that the last entry is a correct res_index.idx;
      prints 'ok N' or the fault.
"""
import struct
import sys
import zipfile


def raw_name(hexname):
    return bytes.fromhex(hexname).decode("latin-1")


class RawInfo(zipfile.ZipInfo):
    # Keep the bytes of the name as given, with no UTF-8 flag.
    def _encodeFilenameFlags(self):
        return self.filename.encode("latin-1"), self.flag_bits


def data_positions(path):
    out = []
    with open(path, "rb") as f:
        z = zipfile.ZipFile(f)
        for info in z.infolist():
            f.seek(info.header_offset)
            head = f.read(30)
            n, e = struct.unpack("<HH", head[26:30])
            out.append(info.header_offset + 30 + n + e)
    return out


def write(args):
    out = args.pop(0)
    index = None
    comment = b""
    specs = []
    while args:
        a = args.pop(0)
        if a == "--index":
            index = args.pop(0)
        elif a == "--comment":
            comment = args.pop(0).encode("latin-1")
        else:
            specs.append(a)
    entries = []
    for s in specs:
        name, _, datafile = s.partition("=")
        name = raw_name(name)
        if datafile:
            with open(datafile, "rb") as f:
                data = f.read()
        else:
            data = b""
        entries.append((name, data))
    with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as z:
        z.comment = comment
        for name, data in entries:
            info = RawInfo(name, date_time=(2001, 2, 3, 4, 5, 6))
            info.compress_type = zipfile.ZIP_STORED
            if name.endswith("/"):
                info.external_attr = 0x10
            else:
                info.external_attr = 0x20
            z.writestr(info, data)
        if index is not None:
            # The index holds positions known only once every local header
            # is placed: the index's own header comes right after the last
            # entry's data, and it is written last.
            z.fp.flush()
            pos = []
            for info in z.infolist():
                n = len(info.filename.encode("latin-1"))
                pos.append(info.header_offset + 30 + n + len(info.extra))
            own_header = z.fp.tell()
            idx_name = raw_name(index)
            pos.append(own_header + 30 + len(idx_name.encode("latin-1")))
            info = RawInfo(idx_name, date_time=(2001, 2, 3, 4, 5, 6))
            info.external_attr = 0x20
            z.writestr(info, struct.pack("<%dI" % len(pos), *pos))
    return 0


def check(args):
    path = args[0]
    with zipfile.ZipFile(path) as z:
        bad = z.testzip()
        if bad:
            print("bad crc", bad)
            return 1
        infos = z.infolist()
        last = infos[-1]
        if last.filename.lower() != "res_index.idx" or last.file_size != 4 * len(infos):
            print("no index")
            return 1
        got = list(struct.unpack("<%dI" % len(infos), z.read(last)))
    if got != data_positions(path):
        print("index differs", got, data_positions(path))
        return 1
    print("ok", len(infos))
    return 0


if __name__ == "__main__":
    cmd = sys.argv[1]
    sys.exit(write(sys.argv[2:]) if cmd == "write" else check(sys.argv[2:]))
