#!/usr/bin/env bash
# The two speed margins of IdleCurrency, measured side by side in one sitting:
#   gte        ÷ a plain double >=, both in bench_currency   (goal: under 6 in every run)
#   short text: the JavaScript anchor's ns ÷ ours            (goal: 5 or more in every run)
#
#   bash bench/currency_margins.sh BUILD_DIR [ANCHOR_JS] [RUNS] [CORE]
#
# BUILD_DIR holds bench/bench_currency; ANCHOR_JS is the anchor's bench.js (break_infinity.js
# in node; its modules are found as its README says, $ANCHORS_NODE_MODULES); RUNS (5) runs
# of each side alternate on one core (CORE, default the last one), so both see the same load.
# Each run of ours is the median of 5 interleaved repetitions; each run of the anchor its median
# time slice. The double side is the faster of the two plain-double compare loops (< and >=, the
# same work): where the linker puts such a one-cycle loop moves its time by up to 2x, and the
# faster one is the nearer to what a double compare costs. Prints every run's figures and ratios.
set -euo pipefail
build=${1:?usage: currency_margins.sh BUILD_DIR [ANCHOR_JS] [RUNS] [CORE]}
anchor=${2:-$(dirname "$0")/../../shared/bench-anchors/bench.js}
runs=${3:-5}
core=${4:-$(($(nproc) - 1))}
bench="$build/bench/bench_currency"
[ -x "$bench" ] || { echo "no $bench: build the release tree first" >&2; exit 1; }
[ -f "$anchor" ] || { echo "no anchor script at $anchor" >&2; exit 1; }
command -v node >/dev/null || { echo "node is needed for the anchor" >&2; exit 1; }

printf '%-4s %9s %9s %7s   %9s %9s %7s\n' run gte_ns dbl_ns ratio short_ns js_ns ratio
for run in $(seq 1 "$runs"); do
  ours=$(taskset -c "$core" "$bench" --benchmark_filter='^BM_anchor_(gte|gte_double|lt_double|fmt_short)$' \
    --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_min_time=0.2 \
    --benchmark_format=json 2>/dev/null)
  js=$(taskset -c "$core" node "$anchor" --budget=1 --impl=js-break-infinity --op=fmt_short 2>/dev/null)
  python3 - "$run" "$ours" "$js" <<'EOF'
import json, statistics, sys
run, ours, js = sys.argv[1], json.loads(sys.argv[2]), json.loads(sys.argv[3])
per_op = {}
for b in ours["benchmarks"]:
    if b.get("run_type") == "iteration":
        per_op.setdefault(b["run_name"], []).append(b["per_op"] * 1e9)
med = {name: statistics.median(v) for name, v in per_op.items()}
gte, short = med["BM_anchor_gte"], med["BM_anchor_fmt_short"]
dbl = min(med["BM_anchor_gte_double"], med["BM_anchor_lt_double"])
print(f"{run:<4} {gte:9.3f} {dbl:9.3f} {gte / dbl:7.2f}   {short:9.2f} {js['ns_slice_med']:9.2f} "
      f"{js['ns_slice_med'] / short:7.2f}")
EOF
done
