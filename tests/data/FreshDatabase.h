// A fresh database of the current schema in a temporary folder, written by
// the program's own code and opened exclusively for one test.
#pragma once

#include "data/tables/CreateDatabase.h"
#include "tests/data/TempFolder.h"

#include "platform/dao/CDaoDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace korvalin::test {

class FreshDatabase {
public:
    explicit FreshDatabase(const char* password = "")
        : m_path(m_folder / "Korvalin.mdb"), m_password(password)
    {
        CreateFreshDatabase(m_path.c_str(), m_password);
    }

    const std::string& Path() const { return m_path; }
    const TempFolder& Folder() const { return m_folder; }
    CString Connect() const { return CString(";PWD=") + m_password; }

    // Opened exclusively, as the gateway opens it.
    CDaoDatabase& Open()
    {
        if (!m_database.IsOpen())
            m_database.Open(m_path.c_str(), TRUE, FALSE, Connect());
        return m_database;
    }
    void Close() { m_database.Close(); }

private:
    TempFolder m_folder;
    std::string m_path;
    CString m_password;
    CDaoDatabase m_database;
};

} // namespace korvalin::test
