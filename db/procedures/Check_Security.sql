-- The actions granted to a login on one screen or panel.
CREATE PROCEDURE Check_Security @object, @login AS
SELECT Action
FROM Security_Rights
WHERE Object_Name = @object AND Login_Name = @login
ORDER BY Action;
