# Checks of a loopback address's port before a server of ours listens there, for scripts/dbserver,
# scripts/demo and scripts/test (source this file). Needs only perl's Socket module, which
# Debian's perl-base (always installed) has.

# Prints the first of the addresses where a server could listen on the port now, and fails when
# there is none. It tries the bind that mariadbd makes (SO_REUSEADDR) and lets go at once: it
# connects to nothing, so a server already there sees nothing of it.
#   first_free_address PORT ADDRESS...
first_free_address() {
    perl -MSocket -e '
        my $port = shift;
        for my $address (@ARGV) {
            socket(my $probe, PF_INET, SOCK_STREAM, 0) or exit 2;
            setsockopt($probe, SOL_SOCKET, SO_REUSEADDR, 1) or exit 2;
            my $where = inet_aton($address) or next;
            if (bind($probe, pack_sockaddr_in($port, $where))) { print "$address\n"; exit 0 }
            close($probe);
        }
        exit 1;' "$@"
}

# Whether a server could listen on the address and port now (see first_free_address).
#   port_free ADDRESS PORT
port_free() {
    first_free_address "$2" "$1" >/dev/null
}

# Prints the listening sockets that hold the port on every address (0.0.0.0:PORT, [::]:PORT),
# from the kernel's socket tables.
#   all_addresses_listeners PORT
all_addresses_listeners() {
    local port=$1 port_hex table local_address state
    printf -v port_hex '%04X' "$port"
    for table in /proc/net/tcp /proc/net/tcp6; do
        [[ -r "$table" ]] || continue
        while read -r _ local_address _ state _; do
            [[ "$state" == 0A && "$local_address" =~ ^0+:$port_hex$ ]] || continue
            if [[ "$table" == */tcp ]]; then echo "0.0.0.0:$port"; else echo "[::]:$port"; fi
        done <"$table"
    done
}

# Says why no server of ours can listen on the port at WHERE (an address, or a description of
# several) and what to do: stop a server that listens on every address, else OTHERWISE (the rest
# of the arguments, joined with spaces).
#   port_taken_message WHERE PORT OTHERWISE...
port_taken_message() {
    local where=$1 port=$2 otherwise=${*:3} everywhere
    everywhere=$(all_addresses_listeners "$port" | head -n1)
    if [[ -n "$everywhere" ]]; then
        echo "port $port on $where is taken: a server listens on $everywhere, that is on port" \
            "$port of every address (most likely the system's MariaDB or MySQL service)." \
            "Stop it (for example: sudo systemctl stop mariadb) or let it listen on 127.0.0.1" \
            "only (bind-address = 127.0.0.1 in its configuration, Debian's default)."
    else
        echo "port $port on $where is taken by another program; $otherwise."
    fi
}
