"""A PostgreSQL cluster of the tests' own, in a folder of the build tree.

    pg_cluster.py start FOLDER   initdb (once) and start it; writes FOLDER/uri
    pg_cluster.py stop FOLDER    stop it (nothing when it is not running)

The server refuses to run as root: as root, initdb and pg_ctl run as the
user postgres (runuser) in a folder given to that user; otherwise as the
current user. It listens on a private socket folder and on 127.0.0.1 at a
free port, never 5432. Local socket connections are trusted; TCP
connections need a password (scram-sha-256). Every wait is pg_ctl's own
(-w) with a time-out."""

import glob
import os
import pathlib
import pwd
import shutil
import socket
import subprocess
import sys

BIN = sorted(glob.glob("/usr/lib/postgresql/*/bin"), key=lambda p: int(p.split("/")[-2]))[-1]
SERVER_USER = "postgres" if os.geteuid() == 0 else pwd.getpwuid(os.geteuid()).pw_name
TIMEOUT = "60"


def as_server_user(*command, **kwargs):
    prefix = ["runuser", "-u", SERVER_USER, "--"] if os.geteuid() == 0 else []
    return subprocess.run([*prefix, *command], check=True, **kwargs)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def uri(folder, database="postgres", user=None):
    """The URI of `database` through the cluster's socket folder."""
    folder = pathlib.Path(folder)
    port = (folder / "port").read_text().strip()
    return f"postgresql://{user or SERVER_USER}@/{database}?host={folder / 'socket'}&port={port}"


def tcp_uri(folder, database, user, password):
    port = (pathlib.Path(folder) / "port").read_text().strip()
    return f"postgresql://{user}:{password}@127.0.0.1:{port}/{database}"


def psql(folder, sql, database="postgres"):
    """Runs `sql` through psql; its output, unaligned and without headings."""
    result = subprocess.run([f"{BIN}/psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-d",
                             uri(folder, database), "-c", sql], check=True, capture_output=True, text=True)
    return result.stdout.strip()


def start(folder):
    folder = pathlib.Path(folder).resolve()
    data = folder / "data"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "socket").mkdir(exist_ok=True)
    if os.geteuid() == 0:
        shutil.chown(folder, SERVER_USER)
        shutil.chown(folder / "socket", SERVER_USER)
        # The server user must reach the folder through the build tree.
        for parent in folder.parents:
            if parent.stat().st_mode & 0o001 == 0:
                parent.chmod(parent.stat().st_mode | 0o001)
    if not (data / "PG_VERSION").exists():
        shutil.rmtree(data, ignore_errors=True)
        as_server_user(f"{BIN}/initdb", "-D", str(data), "-A", "trust", "-E", "UTF8", "--locale=C",
                       "--no-sync", stdout=subprocess.DEVNULL)
        with open(data / "pg_hba.conf", "w") as hba:
            hba.write("local all all trust\nhost all all 127.0.0.1/32 scram-sha-256\n")
        if os.geteuid() == 0:
            shutil.chown(data / "pg_hba.conf", SERVER_USER)
    if (data / "postmaster.pid").exists():
        stop(folder)
    port = free_port()
    (folder / "port").write_text(f"{port}\n")
    options = f"-p {port} -k {folder / 'socket'} -c listen_addresses=127.0.0.1 -c max_connections=40"
    # The tests need no durability; the benchmark measures the server as an office runs it.
    if os.environ.get("VORNA_PG_DURABLE") != "1":
        options += " -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    as_server_user(f"{BIN}/pg_ctl", "-D", str(data), "-o", options, "-l", str(folder / "server.log"),
                   "-w", "-t", TIMEOUT, "start", stdout=subprocess.DEVNULL)
    (folder / "uri").write_text(uri(folder) + "\n")


def stop(folder, mode="fast"):
    data = pathlib.Path(folder).resolve() / "data"
    if not (data / "postmaster.pid").exists():
        return
    as_server_user(f"{BIN}/pg_ctl", "-D", str(data), "-m", mode, "-w", "-t", TIMEOUT, "stop",
                   stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    action, where = sys.argv[1:3]
    {"start": start, "stop": stop}[action](where)
