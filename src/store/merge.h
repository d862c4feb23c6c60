// `varno merge OUT.sqlite IN.sqlite...`: the cases of shard databases gathered into one.
// Each input's case ids are shifted past the ids already in OUT, so they stay unique, and
// every row goes with its case; each input is merged in one transaction.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace varno::store {

// Merges the inputs into out (created when absent). False with a one-line reason in error;
// inputs merged before a failure stay merged.
bool mergeDatabases(const std::string& out, const std::vector<std::string>& inputs,
                    std::string& error);

// The subcommand on its parsed arguments: status 0, or 1 with a one-line reason on err.
int mergeMain(const std::string& out, const std::vector<std::string>& inputs,
              std::ostream& err);

}  // namespace varno::store
