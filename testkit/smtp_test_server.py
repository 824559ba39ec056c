#!/usr/bin/python3
"""A small SMTP server for the tests of the e-mail notices, on Debian's python3-aiosmtpd.

    smtp_test_server.py --out DIR [--cert CERT --key KEY] [--user NAME --password PW]
                        [--refuse ADDRESS ...]

Listens on a free port of 127.0.0.1 and prints "PORT <n>" once it does. With a
certificate it offers STARTTLS; with a user it offers AUTH (only over TLS) and accepts
only that account. A refused address gets 550 at RCPT TO. Each message received is
written to DIR/mail-<n>.json: the envelope, the commands of its connection (verbs only),
whether it came over TLS, the account it logged in with, and the message text (Latin-1).
Runs until it is ended."""
import argparse
import asyncio
import json
import os
import ssl
import sys

sys.path.insert(0, "/usr/lib/python3/dist-packages")
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword  # noqa: E402


class RecordingSMTP(SMTP):
    """Remembers the verb of every command of its connection (for AUTH also its mechanism)."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.commands = []


def _recording(verb):
    async def handler(self, arg):
        mechanism = " " + (arg or "").split(" ")[0].upper() if verb == "AUTH" else ""
        self.commands.append(verb + mechanism)
        return await getattr(SMTP, "smtp_" + verb)(self, arg)
    return handler


for _verb in ("EHLO", "HELO", "STARTTLS", "AUTH", "MAIL", "RCPT", "DATA"):
    setattr(RecordingSMTP, "smtp_" + _verb, _recording(_verb))


class Handler:
    def __init__(self, out, refused):
        self.out = out
        self.refused = {a.lower() for a in refused}
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.refused:
            return "550 5.1.1 recipient refused"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "commands": list(server.commands),
            "tls": session.ssl is not None,
            "auth_user": session.login_data.decode("latin-1") if isinstance(session.login_data, bytes) else None,
            "helo": session.host_name,
            "data": envelope.content.decode("latin-1") if isinstance(envelope.content, bytes) else envelope.content,
        }
        path = os.path.join(self.out, "mail-%d.json" % self.count)
        with open(path + ".part", "w", encoding="utf-8") as f:
            json.dump(record, f)
        os.replace(path + ".part", path)
        return "250 Message accepted"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--refuse", action="append", default=[])
    args = parser.parse_args()

    tls = None
    if args.cert:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(args.cert, args.key)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and args.user is not None
              and auth_data.login.decode() == args.user and auth_data.password.decode() == args.password)
        return AuthResult(success=ok, auth_data=auth_data)

    handler = Handler(args.out, args.refuse)
    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)

    def factory():
        kwargs = {"hostname": "smtp.test", "tls_context": tls, "loop": loop}
        if args.user:
            kwargs.update(authenticator=authenticator, auth_require_tls=True)
        return RecordingSMTP(handler, **kwargs)

    server = loop.run_until_complete(loop.create_server(factory, "127.0.0.1", 0))
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    loop.run_forever()


if __name__ == "__main__":
    main()
