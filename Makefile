.PHONY: run check

# Builds the reader and starts it.
run:
	scripts/run.sh

# Builds everything and runs every test.
check:
	scripts/check.sh
