/* A library named SkinH_EL.dll that lacks the export SkinH_AttachRes. */
int SkinH_Attach(void) {
    return 0;
}
