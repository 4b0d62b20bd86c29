// Run-time class information in the MFC manner: each class that declares
// itself dynamic carries a CRuntimeClass naming its base, so that IsKindOf and
// CreateObject work without C++ RTTI tricks at the call sites.
#pragma once

struct CRuntimeClass;

class CObject {
public:
    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* cls) const;

    static CRuntimeClass classCObject;
};

struct CRuntimeClass {
    const char* m_lpszClassName;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    bool IsDerivedFrom(const CRuntimeClass* base) const;
    // A default-constructed object of the class; NULL for classes not DYNCREATE.
    CObject* CreateObject() const;
};

#define RUNTIME_CLASS(name) (&name::class##name)

#define DECLARE_DYNAMIC(name)                                                                      \
public:                                                                                            \
    static CRuntimeClass class##name;                                                              \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(name)                                                                    \
    DECLARE_DYNAMIC(name)                                                                          \
    static CObject* CreateObject();

#define IMPLEMENT_DYNAMIC(name, base)                                                              \
    CRuntimeClass name::class##name = {#name, nullptr, RUNTIME_CLASS(base)};                      \
    CRuntimeClass* name::GetRuntimeClass() const { return &name::class##name; }

#define IMPLEMENT_DYNCREATE(name, base)                                                            \
    CObject* name::CreateObject() { return new name; }                                             \
    CRuntimeClass name::class##name = {#name, &name::CreateObject, RUNTIME_CLASS(base)};          \
    CRuntimeClass* name::GetRuntimeClass() const { return &name::class##name; }
