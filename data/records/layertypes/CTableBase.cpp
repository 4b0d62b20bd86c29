// Moving through a built-in layer-type table.
#include "data/records/layertypes/CTableBase.h"

void CTableBase::Open()
{
    m_nPos = 0;
    m_bEOF = false;
    MoveFirst();
}

void CTableBase::MoveFirst()
{
    m_nPos = -1;
    MoveNext();
}

void CTableBase::MoveNext()
{
    Load(m_nPos + 1);
}
