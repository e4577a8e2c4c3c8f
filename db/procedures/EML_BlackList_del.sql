-- Takes an address (domain mark '') or a domain (mark 'X') off an account's black list.
CREATE PROCEDURE EML_BlackList_del @EAC_Code, @EBL_Address, @EBL_Domain AS
DELETE FROM EML_BlackList
WHERE EAC_Code = @EAC_Code AND EBL_Address = @EBL_Address AND EBL_Domain = @EBL_Domain;
