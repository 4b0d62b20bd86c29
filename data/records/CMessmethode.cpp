// Out-of-line destructors, so the virtual tables live in one place.
#include "data/records/CMessmethode.h"

CMessmethode::~CMessmethode() = default;
CQSNr::~CQSNr() = default;
