#pragma once

#include "results/Attempt.h"

#include <cstdint>
#include <string>
#include <string_view>

// Reads the quiz's result file of one attempt (UTF-8 JSON) into an Attempt.
// Only the fields a report needs are read, and each must have its type: a
// file without them is not a result file. Fields it does not need are left alone.
class ResultFile {
  public:
    // Whether bytes hold a result file; when not, problem() says why and
    // problemLine() where (0 when the fault has no line, as a missing field).
    bool read(std::string_view bytes, Attempt &attempt);

    const QString &problem() const { return problem_; }
    std::uint64_t problemLine() const { return problemLine_; }

  private:
    bool fail(const QString &problem);

    QString problem_;
    std::uint64_t problemLine_ = 0;
};
