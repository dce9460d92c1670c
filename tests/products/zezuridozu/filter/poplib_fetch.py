#!/usr/bin/env python3
"""poplib_fetch.py PORT USER OUTDIR: fetches every message through the POP3
proxy with Python's own POP3 client and writes each, CR LF line ends, to
OUTDIR/<number>; leaves with QUIT. Exit status 0 when every RETR worked."""
import os
import poplib
import sys

poplib._MAXLINE = 4 << 20  # the tests send a line of 1 MB
port, user, outdir = int(sys.argv[1]), sys.argv[2], sys.argv[3]
mailbox = poplib.POP3('127.0.0.1', port, timeout=60)
mailbox.user(user)
mailbox.pass_('secret')
for entry in mailbox.list()[1]:
    number = entry.split()[0].decode()
    _, lines, _ = mailbox.retr(int(number))
    with open(os.path.join(outdir, number), 'wb') as out:
        out.write(b''.join(line + b'\r\n' for line in lines))
mailbox.quit()
