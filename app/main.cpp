// The program: the one application object and the framework's main.
#include "app/CKorvalinApp.h"

CKorvalinApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
