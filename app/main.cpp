// The program: the one application object and the framework's main.
#include "app/CKorvalinApp.h"

#include "platform/core/MemoryReuse.h"

CKorvalinApp theApp;

int main(int argc, char** argv)
{
    korvalin::KeepFreedMemoryForReuse();
    return AfxWinMain(argc, argv);
}
