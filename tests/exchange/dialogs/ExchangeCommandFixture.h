// The export and import commands as the program runs them: a gateway on a
// fresh database that they reach as the program's, a scratch folder for the
// files, the resource script loaded and both dialog drivers started, so
// that each test drives the real dialogs as a user does. With
// KORVALIN_WRITE_SCREENS set (scripts/screens) the dialogs' pictures are
// kept under tests/fixtures/screens/.
#pragma once

#include "data/gateway/DbAccess.h"
#include "data/records/CAG.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/tables/CTable_Baumassnahme.h"
#include "tests/data/GatewayFixture.h"
#include "tests/data/TempFolder.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FileDialogDriver.h"

#include "platform/ui/QtTranslations.h"
#include "platform/ui/rc/ResourceScript.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace korvalin::test {

// A scripted dialog is never shown: it takes the size it would open with first.
inline void KeepScreen(QWidget* widget, const char* file)
{
    ASSERT_NE(widget, nullptr);
    widget->resize(widget->sizeHint().expandedTo(widget->size()));
    QImage image = widget->grab().toImage();
    EXPECT_FALSE(image.isNull()) << file;
    if (std::getenv("KORVALIN_WRITE_SCREENS")) {
        EXPECT_TRUE(image.save(QString::fromUtf8(KORVALIN_SCREENS_DIR "/") + QString::fromUtf8(file))) << file;
    }
}

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ExchangeCommandTest : public GatewayTest, public IDbDocument {
protected:
    void SetUp() override
    {
        GatewayTest::SetUp();
        CString error;
        ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.Str();
        ASSERT_TRUE(AfxInstallQtGermanTranslations());
        korvalin::SetDbDocument(this);
        DialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.Str(); });
        FileDialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.Str(); });
    }
    void TearDown() override
    {
        FileDialogDriver::Stop();
        DialogDriver::Stop();
        korvalin::SetDbDocument(nullptr);
        GatewayTest::TearDown();
    }
    CDb* GetDb() override { return &m_db; }

    // A project with a client, a contractor, a remark and one work item.
    LONG AddProject(const char* name)
    {
        CAG client;
        client.AG1 = "Landkreis Nord";
        client.AG2 = "Tiefbauamt";
        CAN contractor;
        contractor.AN1 = "Asphaltbau Süd GmbH";
        CBaumassnahme project;
        project.Baumassnahme_ID = -1;
        project.Name = name;
        project.Bemerkungen = "Zwei Fahrstreifen";
        project.Auftraggeber_ID = SHORT(m_db.FindOrAddAG(client));
        project.Auftragnehmer_ID = SHORT(m_db.FindOrAddAN(contractor));
        EXPECT_TRUE(m_db.AddBaumassnahme(project));
        CBauleistung work;
        work.Bauleistung_ID = -1;
        work.Baumassnahme_ID = project.Baumassnahme_ID;
        work.Name = "Los 1";
        EXPECT_TRUE(m_db.AddBauleistung(work));
        m_db.m_bModified = false;
        return project.Baumassnahme_ID;
    }

    // Id and name of every project, by id.
    std::vector<std::pair<LONG, std::string>> Projects()
    {
        std::vector<std::pair<LONG, std::string>> out;
        CTable_Baumassnahme table(&m_db.m_Database);
        table.m_strSort = "Baumassnahme_ID";
        table.Open(dbOpenDynaset);
        for (; !table.IsEOF(); table.MoveNext())
            out.emplace_back(table.m_Data.Baumassnahme_ID, table.m_Data.Name.Str());
        table.Close();
        return out;
    }

    std::string File(const char* name) const { return m_files / name; }
    // The names in the scratch folder.
    std::set<std::string> FileNames() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_files.Path()))
            names.insert(entry.path().filename().string());
        return names;
    }

    TempFolder m_files;
};

} // namespace korvalin::test
