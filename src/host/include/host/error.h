// The host layer's failure type: a problem a front-end reports to its user in one line (a data
// set that cannot be found, a folder that cannot be written, a personal dictionary that is not
// text). The library's own exceptions (<urduspell/trelvaexception.h>) pass through unchanged.
#ifndef URDUSPELL_HOST_ERROR_H_
#define URDUSPELL_HOST_ERROR_H_

#include <stdexcept>

namespace urduspell::host {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace urduspell::host

#endif  // URDUSPELL_HOST_ERROR_H_
