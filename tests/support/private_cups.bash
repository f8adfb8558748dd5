#!/usr/bin/env bash
# A print server of the tests' own, set up in a folder of theirs: every file it reads or
# writes lies in that folder, it listens only on a socket there, and its one printer
# backend ("roomwise") copies each job's document into the folder's jobs/ as
# job-N.pdf beside job-N.title (the job's name). The scenario tests and the end-to-end
# test both set it up with this script, then start the server in the foreground
# themselves, so that they can stop it by its process id:
#
#   bash private_cups.bash cupsd          # the server's path; exit 1 when not installed
#   bash private_cups.bash config DIR     # DIR/cupsd.conf, DIR/cups-files.conf, ...
#   cupsd -f -c DIR/cupsd.conf -s DIR/cups-files.conf &
#   CUPS_SERVER=DIR/cups.sock lpadmin -p NAME -v roomwise:/ -m raw -E
set -euo pipefail
PATH=$PATH:/usr/sbin:/sbin

case ${1:-} in
  cupsd)
    command -v cupsd
    ;;
  config)
    dir=${2:?the folder}
    case $dir in /*) ;; *) dir=$PWD/$dir ;; esac
    mkdir -p "$dir"/{spool,cache,state,log,tmp,ssl,serverbin/backend,jobs}
    # As root the server runs jobs as lp, which must reach the jobs folder.
    chmod 755 "$dir"
    chmod 1777 "$dir/jobs"
    # The server's programs, filters and the rest, but backends of our own.
    for entry in /usr/lib/cups/*; do
      [ "${entry##*/}" = backend ] || ln -sfn "$entry" "$dir/serverbin/${entry##*/}"
    done
    backend=$dir/serverbin/backend/roomwise
    cat >"$backend" <<EOF
#!/bin/sh
# A test printer: with no arguments it describes itself; otherwise the job's document
# (the sixth argument, or standard input) goes into the jobs folder whole, then its title.
if [ \$# -eq 0 ]; then
  echo 'direct roomwise "Unknown" "Roomwise test printer"'
  exit 0
fi
out='$dir/jobs'/job-\$1
if [ -n "\$6" ]; then cat "\$6"; else cat; fi >"\$out.new" || exit 1
printf '%s' "\$3" >"\$out.title"
chmod 644 "\$out.new" "\$out.title"
mv "\$out.new" "\$out.pdf"
EOF
    chmod 755 "$backend"
    cat >"$dir/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultPolicy open
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy open>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir
ServerBin $dir/serverbin
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ServerKeychain $dir/ssl
CreateSelfSignedCerts no
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
FileDevice No
EOF
    ;;
  *)
    echo "usage: $0 cupsd | config DIR" >&2
    exit 2
    ;;
esac
